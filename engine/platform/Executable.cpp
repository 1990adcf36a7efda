/*
 * Asks SDL for the program's folder and frees the returned string after copying it.
 */
#include "engine/platform/Executable.h"

#include <SDL2/SDL.h>

namespace Engine {

std::filesystem::path ExecutableDirectory() {
    char* base = SDL_GetBasePath();  // needs no SDL_Init
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace Engine
