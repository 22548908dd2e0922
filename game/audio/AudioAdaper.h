#pragma once

/// Pauses and resumes all audio output (the global listener pause); the advertising layer calls it
/// around full-screen adverts.
class AudioAdaper {
public:
    static void Pause();
    static void Reset();
    static void SetGameSound();
};
