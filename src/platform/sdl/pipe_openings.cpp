/*
 * Judges a square picture by the alpha of its four outermost pixel lines alone; nothing further in
 * is read. Each side is scanned once for its first and last pixel of alpha 128 or more and for its
 * highest alpha, and the rules for a closed or an open side are then applied to those numbers.
 * Problems pile up across sides, so one call can report several, while a picture that is not
 * square is turned away before any pixel is read.
 */
#include "platform/sdl/pipe_openings.hpp"

#include <algorithm>
#include <cmath>

namespace aq {

const char* SideName(Side s) {
    switch (s) {
        case Side::Up:
            return "up";
        case Side::Right:
            return "right";
        case Side::Down:
            return "down";
        case Side::Left:
            return "left";
    }
    return "?";
}

std::vector<std::string> CheckOpenings(SDL_Surface* surface, const std::vector<Side>& opens,
                                       int* runWidth) {
    std::vector<std::string> problems;
    *runWidth = 0;
    const int n = surface->w;
    if (surface->h != n) {
        problems.push_back("a pipe picture must be square");
        return problems;
    }
    SDL_LockSurface(surface);
    // Alpha is the fourth byte of an RGBA32 pixel in memory. Rows are stepped by pitch, which may
    // exceed w * 4. The surface must stay locked while this is used.
    auto alpha = [&](int x, int y) {
        return static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
    };
    for (Side side : {Side::Up, Side::Right, Side::Down, Side::Left}) {
        // The outermost pixel line of the side, read from its start to its end.
        auto at = [&](int i) {
            switch (side) {
                case Side::Up:
                    return alpha(i, 0);
                case Side::Down:
                    return alpha(i, n - 1);
                case Side::Left:
                    return alpha(0, i);
                case Side::Right:
                    return alpha(n - 1, i);
            }
            return Uint8{0};
        };
        const bool open = std::find(opens.begin(), opens.end(), side) != opens.end();
        int first = -1;
        int last = -1;
        int maxAlpha = 0;
        for (int i = 0; i < n; ++i) {
            maxAlpha = std::max<int>(maxAlpha, at(i));
            if (at(i) >= 128) {
                if (first < 0) {
                    first = i;
                }
                last = i;
            }
        }
        const std::string name = SideName(side);
        if (!open) {
            // Faint alpha up to 24 of 255 passes on a closed side.
            if (maxAlpha > 24) {
                problems.push_back("side " + name + " is closed but has drawn pixels");
            }
            continue;
        }
        if (first < 0 || at(n / 2) < 200) {
            problems.push_back("side " + name + " is open but its middle is not opaque");
            continue;
        }
        for (int i = first; i <= last; ++i) {
            if (at(i) < 128) {
                problems.push_back("side " + name + " has a gap inside its opening");
                break;
            }
        }
        // The run must be centred: the neighbour's opening is the mirror image of this one.
        const double centre = (first + last + 1) / 2.0;
        // With n = 64, a run from 20 to 43 has its centre at (20 + 43 + 1) / 2 = 32 and passes; 22
        // to 45 gives 34, two pixels off, and is reported.
        if (std::abs(centre - n / 2.0) > 1.0) {
            problems.push_back("side " + name + " opening is off centre by " +
                               std::to_string(centre - n / 2.0) + " px");
        }
        const int width = last - first + 1;
        // The first open side to get this far sets the width that later sides are compared with,
        // give or take one pixel.
        if (*runWidth == 0) {
            *runWidth = width;
        } else if (std::abs(width - *runWidth) > 1) {
            problems.push_back("side " + name + " opening is " + std::to_string(width) +
                               " px wide, another side's is " + std::to_string(*runWidth));
        }
    }
    SDL_UnlockSurface(surface);
    return problems;
}

}  // namespace aq
