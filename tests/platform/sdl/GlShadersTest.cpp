/*
 * Builds the shaders in a hidden window for each GL dialect, in two variants, and looks up
 * uniforms in the linked programs. For each dialect, attributes come first, then window, context
 * and programs, with teardown in reverse. A dialect without a context is passed over, and the test
 * is skipped when no program was built at all.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlShaders.h"
#include "tests/platform/sdl/WindowFixture.h"

namespace {

// The renderer's shaders are one source for desktop GL 3.3 and for GL ES 3.0 (what WebGL2 runs):
// each dialect's context must compile and link it as it stands.
TEST(GlShaders, TheOneSourceBuildsInADesktopAndAnEsContext) {
    // Declared first so that it is destroyed last, after the environment override below.
    bbtest::LsanPause lsan;
    // Held by pointer so the override can be set conditionally and still last until the test ends.
    std::unique_ptr<bbtest::ScopedEnv> offscreen;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        offscreen = std::make_unique<bbtest::ScopedEnv>("SDL_VIDEODRIVER", "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video here: " << SDL_GetError();
    struct Dialect {
        const char* name;
        eng::glsl::Dialect dialect;
        int profile, major, minor;
    };
    const Dialect dialects[] = {{"GL 3.3 core", eng::glsl::Dialect::Desktop330, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                                {"GL ES 3.0", eng::glsl::Dialect::Es300, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    int built = 0;
    for (const Dialect& d : dialects) {
        SCOPED_TRACE(d.name);
        // SDL reads these attributes when the window and context are created, so they must be set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, d.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, d.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, d.minor);
        SDL_Window* w = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
        if (!ctx) {
            // said, not failed: some drivers offer only one of the two
            std::printf("[ note ] no %s context here: %s\n", d.name, SDL_GetError());
            if (w) SDL_DestroyWindow(w);
            continue;
        }
        SDL_GL_MakeCurrent(w, ctx);
        EXPECT_EQ(epoxy_is_desktop_gl(), d.dialect == eng::glsl::Dialect::Desktop330);
        for (const char* defines : {"", "#define BB_CUTS\n"}) {  // the solid program and the one with cuts
            // Scoped to the loop body, so each program is destroyed before its context is deleted.
            eng::GlProgram program;
            std::string error;
            const std::string vs = eng::glsl::Prefixed(eng::glsl::kVertexBody, d.dialect, defines);
            const std::string fs = eng::glsl::Prefixed(eng::glsl::kFragmentBody, d.dialect, defines);
            EXPECT_TRUE(program.Build(vs.c_str(), fs.c_str(), error)) << defines << error;
            // GL answers -1 for a uniform that is not active, and linkers may drop unused ones, so
            // each variant must really use both names.
            EXPECT_NE(program.Uniform("uInstanced"), -1);
            EXPECT_NE(program.Uniform("uLightCount"), -1);
            built += program.id() != 0;
        }
        SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(w);
    }
    SDL_Quit();
    if (built == 0) GTEST_SKIP() << "no GL context of either kind here";
}

}  // namespace
