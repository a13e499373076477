#pragma once
// The body colours of the road-grid cars, the corners their skid marks mark, and the skin collection
// the spawner takes its special car templates from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

namespace Quazzle {

class CarSkinColorRender : public engine::Component {
 public:
  /// The colour counter shared by all cars; the spawner sets it to 0 before a level's cars.
  static inline int32_t CarSkinIndex = 0;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  /// The bus-out model's body and hood meshes.
  std::vector<engine::Ref<engine::MeshRenderer>> _meshBodyBO, _meshHoodBO;
  /// Keep the template's own materials.
  bool _ignoreCarSkin = false;
  /// The colour materials of this car model.
  std::vector<engine::MaterialPtr> _materialsColor;

  /// Every material slot takes colour CarSkinIndex mod the count, and the counter grows by 1;
  /// nothing (the counter kept) when ignoring skins or without colours.
  void SetCarColor();
  /// A decorative car: with two or more colours, every slot takes one drawn from rng (a cosmetic
  /// generator, so the game's own draws stay as they were).
  void RandomlySetCarColorAtHome(engine::Rng& rng);
  /// Every bus-out body, then hood, mesh holds only that material; without such meshes every
  /// slot of the body mesh takes it. A null material changes nothing.
  void SetColorBusOutCar(const engine::MaterialPtr& material);

 private:
  /// Every material slot of the body mesh takes the material.
  void PaintAllSlots(const engine::MaterialPtr& material);
};

/// The route points that get skid marks: from index 5 to count - 2, where the turn exceeds 35
/// degrees; routes of fewer than 8 points get none.
std::vector<size_t> SkidCornerIndices(const std::vector<engine::Vector3>& path);

/// One car model's templates in its sizes.
struct ListCarSkin {
  /// Template names with the car length each makes.
  struct Entry {
    std::string templateName;
    int32_t size = 2;
  };
  std::vector<Entry> _listCarSkins;
  /// The first template of that size; empty when none.
  std::string GetBySize(int32_t size) const;
};

/// On the spawner: the templates of the special cars.
class CarSkinCollection : public engine::Component {
 public:
  std::vector<ListCarSkin> _listCarSkins;
  std::vector<ListCarSkin> _listBoulderCarSkins;
  /// The size-2 template of the first bulldozer model; empty when none.
  std::string GetBoulderCarSkin() const;
};

}  // namespace Quazzle
