#pragma once

/// Makes the framework's components known to data files (pools, their checker, the panel
/// registry, the buttons and listeners). Call once at start-up, before loading layouts.
void RegisterFrameworkTypes();
