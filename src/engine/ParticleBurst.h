#pragma once
#include <vector>

#include "engine/Graphic.h"

namespace eng {

template <class C>
class FieldTable;

struct Sprite;

// A burst of small pieces flung from the node's position: confetti, sparkles, coins popping.
// Emit() throws `count` pieces at once; each flies with gravity and drag, spins, and fades
// out over its life. Units are canvas units and seconds; draws with game time unless
// `unscaledTime` (for bursts shown while the game is paused).
class ParticleBurst : public Graphic {
  public:
      static FieldTable<ParticleBurst> Fields();  // the scene fields
    std::vector<const Sprite*> sprites;  // one is picked per piece; none: flat squares
    std::vector<Color> colors;           // one is picked per piece; none: `color`
    int count = 40;
    float speedMin = 600, speedMax = 1400;
    float angle = 90, spread = 70;  // degrees: direction (90 = up) and half its cone
    float gravity = -2200;          // canvas units per second squared (negative: down)
    float drag = 1.2f;              // fraction of speed lost per second
    float lifeMin = 1.2f, lifeMax = 2.0f;
    float sizeMin = 18, sizeMax = 34;
    float spinMax = 720;  // degrees per second, either way
    bool unscaledTime = false;

    void Emit();  // nothing while the world asks for reduced motion
    bool Alive() const { return !pieces_.empty(); }
    size_t PieceCount() const { return pieces_.size(); }
    void Update() override;
    void Draw(DrawBatch& batch, const UiDrawContext& ctx) override;

  private:
    struct Piece {
        Vec2 position, velocity;
        float rotation, spin, size, age, life;
        const Sprite* sprite;
        Color color;
    };
    std::vector<Piece> pieces_;
};

}  // namespace eng
