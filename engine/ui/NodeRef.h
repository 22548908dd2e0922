#pragma once
// Links between nodes live with the data files now; UI headers keep including them (and the rect
// transform that most UI links name) from here.
#include "engine/resources/NodeRef.h"
#include "engine/ui/RectTransform.h"
