#pragma once

#include "platform/ui.h"
#include "support/game.h"

namespace ostrada {

/// Loads what the game's start loads for views: the bundle index, the language tables and the UI root.
void StartUi(Game& game);

/// A game with a finger, and an overlay canvas whose units are the screen's pixels.
class UiGame : public Game {
 public:
  explicit UiGame(GameOptions options = {});

  Ref<Canvas> canvas;

  /// A new object with a `T`, at that place from its parent's lower left corner; by default on the canvas.
  template <class T>
  Ref<T> Add(const Rect& area, const Ref<Component>& parent = nullptr) {
    return AddRectangle(area, parent).Owner().template AddComponent<T>();
  }
  RectTransform& AddRectangle(const Rect& area, const Ref<Component>& parent = nullptr);

  /// A clipped scroll view without content.
  Ref<ScrollRect> AddScrollView(const Rect& area);

  // Each runs the frames that it takes.
  void Finger(Vector2 position, bool down, int finger = 0);
  void Click(Vector2 position);
  /// At the middle of the component's rectangle, wherever that is on the screen.
  void Click(const Component& target);
  /// Moves evenly for that many frames, and lets go.
  void Drag(Vector2 from, Vector2 to, int frames);
};

}  // namespace ostrada
