#pragma once
// The renderer's memory of laid-out texts (GlCanvas.cpp fills it; GlRenderer owns it).
#include <unordered_map>
#include <vector>

#include "engine/ui/Text.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/TextLayout.h"

namespace eng {

/// Texts keep their layout while their runs, box and the atlas stay the same (a HUD changes few per frame).
struct GlRenderer::TextCache {
    struct Entry {
        std::vector<TextRun> runs;
        float boxW = 0, boxH = 0, ppu = 0, spacing = 0;
        int align = 0;
        bool wrap = false, clip = false;
        uint64_t generation = 0;
        TextLayoutResult layout;
        int lastUsed = 0;
    };
    std::unordered_map<const Text*, Entry> entries;
    int frame = 0;
};


}  // namespace eng
