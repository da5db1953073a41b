/*
 * Keeps a copy of the SDL drawing calls made while a recording is on, so that they can be issued
 * again with no engine code around them. The engine's calls land in the wrap functions, which hand
 * a closure to Keep and then pass the same arguments on to the real SDL function. Record, the
 * wrappers and Replay share one flag and one list of closures, so there is a single recording at a
 * time. A recording is started, filled by drawing, stopped, and then replayed as often as needed.
 */
#include "SdlReplay.h"

#include <SDL.h>

#include <optional>
#include <utility>

bool SdlReplay::recording = false;
std::vector<std::function<void()>> SdlReplay::calls;

// Starting again drops the previous recording, so a caller has to finish replaying one before it
// records the next.
void SdlReplay::Record() {
    calls.clear();
    recording = true;
}
// Only the flag changes; the kept calls stay for Calls and Replay.
void SdlReplay::Stop() {
    recording = false;
}
size_t SdlReplay::Calls() {
    return calls.size();
}
// Runs the closures in the order they were kept, which matters because colours, blend modes, clip
// and target set by one call govern the later ones. The closures call the real functions directly,
// so a replay never adds to the list it walks. The list is not consumed, and renderer and texture
// handles are kept as plain pointers, so both must still exist here.
void SdlReplay::Replay() {
    for (auto& c : calls) c();
}

namespace {

// Copies the pointed-to value because the caller's rectangle may be gone or changed by the time of
// the replay. Null becomes an empty optional, so it stays distinct from a rectangle of zeros.
template <class T>
std::optional<T> Copy(const T* p) {
    return p ? std::optional<T>(*p) : std::nullopt;
}
// The inverse of Copy: an empty optional gives null again. The pointer leads into the optional
// held by the closure, so it is good for the SDL call made there.
template <class T>
const T* Ptr(const std::optional<T>& o) {
    return o ? &*o : nullptr;
}
// Outside a recording the engine's frame pays nothing for the wrapper but a test.
template <class Call>
void Keep(Call&& call) {
    if (SdlReplay::recording) SdlReplay::calls.emplace_back(std::forward<Call>(call));
}

}  // namespace

// Each wrapper keeps the call (arguments copied) when recording, then makes it.
extern "C" {
// With the linker's wrap option, a reference to an SDL function goes to its wrap twin and the real
// name reaches SDL itself. C linkage keeps the names unmangled and carries no types, so these
// signatures must match SDL's by hand.
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
void __real_SDL_RenderPresent(SDL_Renderer*);

int __wrap_SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    Keep([=] { __real_SDL_SetRenderTarget(r, t); });
    return __real_SDL_SetRenderTarget(r, t);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    Keep([=] { __real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca); });
    return __real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}
int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    Keep([=] { __real_SDL_RenderClear(r); });
    return __real_SDL_RenderClear(r);
}
int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
    Keep([=] { __real_SDL_SetRenderDrawBlendMode(r, m); });
    return __real_SDL_SetRenderDrawBlendMode(r, m);
}
int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    // Null means the whole target to SDL, so it has to survive the copy.
    Keep([=, a = Copy(rect)] { __real_SDL_RenderFillRectF(r, Ptr(a)); });
    return __real_SDL_RenderFillRectF(r, rect);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    Keep([=, s = Copy(src), d = Copy(dst)] { __real_SDL_RenderCopy(r, t, Ptr(s), Ptr(d)); });
    return __real_SDL_RenderCopy(r, t, src, dst);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    Keep([=, s = Copy(src), d = Copy(dst)] { __real_SDL_RenderCopyF(r, t, Ptr(s), Ptr(d)); });
    return __real_SDL_RenderCopyF(r, t, src, dst);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                             double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
    // A null centre makes SDL turn the picture about the middle of its destination, which a copied
    // zero point would not.
    Keep([=, s = Copy(src), d = Copy(dst), c = Copy(center)] {
        __real_SDL_RenderCopyExF(r, t, Ptr(s), Ptr(d), angle, Ptr(c), flip);
    });
    return __real_SDL_RenderCopyExF(r, t, src, dst, angle, center, flip);
}
int __wrap_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
    Keep([=] { __real_SDL_SetTextureColorMod(t, cr, cg, cb); });
    return __real_SDL_SetTextureColorMod(t, cr, cg, cb);
}
int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    Keep([=] { __real_SDL_SetTextureAlphaMod(t, a); });
    return __real_SDL_SetTextureAlphaMod(t, a);
}
int __wrap_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
    Keep([=] { __real_SDL_SetTextureBlendMode(t, m); });
    return __real_SDL_SetTextureBlendMode(t, m);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    // Null switches clipping off, so the replay must pass null as well.
    Keep([=, a = Copy(rect)] { __real_SDL_RenderSetClipRect(r, Ptr(a)); });
    return __real_SDL_RenderSetClipRect(r, rect);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx,
                              int ni) {
    // Tested here as well as in Keep, so that the two arrays are copied only while recording.
    if (SdlReplay::recording) {
        std::vector<SDL_Vertex> vs(v, v + nv);
        std::vector<int> is = idx ? std::vector<int>(idx, idx + ni) : std::vector<int>{};
        Keep([=, vs = std::move(vs), is = std::move(is)] {
            // An empty index list goes back as null, and SDL then takes the vertices in order,
            // three to a triangle.
            __real_SDL_RenderGeometry(r, t, vs.data(), int(vs.size()), is.empty() ? nullptr : is.data(),
                                      int(is.size()));
        });
    }
    return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}
void __wrap_SDL_RenderPresent(SDL_Renderer* r) {
    Keep([=] { __real_SDL_RenderPresent(r); });
    __real_SDL_RenderPresent(r);
}
}
