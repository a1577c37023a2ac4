// Counts the frames a program presents, for bench/window_cpu.sh. Loaded with LD_PRELOAD, it passes
// each of SDL's present calls on unchanged and adds one to a counter that lives in the file named by
// PRESENT_COUNTER_FILE (8 bytes, mapped shared), so the script can read it while the program runs.
// SDL calls its own functions internally without going through these symbols, so each present the
// program makes counts once, whichever path it takes.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static uint64_t* counter(void) {
    static uint64_t* shared;
    static uint64_t unmapped;  // no file given: count into nothing
    if (shared) return shared;
    shared = &unmapped;
    const char* path = getenv("PRESENT_COUNTER_FILE");
    const int fd = path ? open(path, O_RDWR) : -1;
    if (fd < 0) return shared;
    void* map = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map != MAP_FAILED) shared = map;
    return shared;
}

static void count_present(void) { __atomic_add_fetch(counter(), 1, __ATOMIC_RELAXED); }

// The real function of that name, looked up once.
#define REAL(name)                                             \
    static __typeof__(&name) real;                             \
    if (!real) real = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    count_present();
    real(renderer);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    REAL(SDL_UpdateWindowSurface);
    count_present();
    return real(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
    REAL(SDL_UpdateWindowSurfaceRects);
    count_present();
    return real(window, rects, numrects);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    REAL(SDL_GL_SwapWindow);
    count_present();
    real(window);
}
