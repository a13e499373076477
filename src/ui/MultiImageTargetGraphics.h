#pragma once
// Several graphics tinted or greyed as one button: MultiImageTargetGraphics collects them,
// MultiImageButton cross-fades them through the standard state colours, and
// MultiImageTargetGraphicsGrayscale greys a whole button out (images by a grey material, texts by
// colour, the face by a grey picture) to show it as unavailable.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Renderer.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class MultiImageTargetGraphics : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Graphic>> targetGraphics;
  bool autoGetGraphicsOfChildren = true;
  std::vector<engine::Ref<engine::Graphic>> targetGraphicsOfChildren;

  /// Collects the children's graphics.
  void Awake() override { GetTargetGraphicsInChildren(); }
  /// The editor list alone when nothing was collected; else both lists, each graphic once, editor list first.
  std::vector<engine::Graphic*> GetAllTargetGraphics() const;
  /// Refills the children list with every graphic at and below this object, inactive ones included.
  virtual void GetTargetGraphicsInChildren();
};

/// A standard button whose state colour goes to every graphic of its MultiImageTargetGraphics.
class MultiImageButton : public engine::Button {
 public:
  std::vector<engine::Graphic*> graphics;
  engine::Ref<MultiImageTargetGraphics> targetGraphics;
  /// The graphics of the MultiImageTargetGraphics beside it (looked up once); false when there are none.
  bool GetGraphics();

 protected:
  /// The state's colour of the block (no multiplier; white for unknown states), over the fade
  /// duration (0 when instant), unscaled, alpha included.
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  bool lookedUp_ = false;
};

/// A text target's colour pairs: [text colour, outline colour].
struct GrayscaleMat {
  std::vector<engine::Color> originTextColor;
  std::vector<engine::Color> grayTextColor;
};

class MultiImageTargetGraphicsGrayscale : public MultiImageTargetGraphics {
 public:
  static constexpr const char* KEYWORD_GRAYSCALE_INTENSITY = "_GrayscaleIntensity";
  static constexpr const char* KEYWORD_GRAYSCALE_AMOUNT = "_GrayscaleAmount";

  float grayIntensity = 1.0f;
  std::vector<engine::Ref<engine::Graphic>> targetGraphicsLabel;
  std::vector<engine::Ref<engine::Graphic>> targetGraphicsImage;
  /// Template of the grey material; the HUD's GrayscaleMaterial when unset.
  std::shared_ptr<engine::Material> grayscaleMaterial;
  std::map<const engine::Graphic*, GrayscaleMat> Materials;
  bool IsUsingGraySprite = true;
  std::string _graySprite;
  engine::Ref<engine::Graphic> _buttonGraphic;
  std::string _originSprite;

  /// The base collection, split into text targets and the others; the colour cache is emptied.
  void GetTargetGraphicsInChildren() override;
  /// Fully grey (true) or restored (false).
  void Grayscale(bool gray) { Grayscale(gray ? 1.0f : 0.0f); }
  /// Greys by a ratio clamped to 0..1: face, images, then texts (grey at 0.5 or more).
  void Grayscale(float grayRatio);
  /// Gives the graphic its own grey material (once) and sets its intensity and amount.
  void GrayscaleImage(engine::Graphic* graphic, float grayRatio);

 private:
  bool originRemembered_ = false;
  engine::Graphic* ButtonGraphic();
  void GrayscaleText(engine::Text* text, float grayRatio);
};

}  // namespace Vexlo
