/*
 * Treats several graphics as one button face. The collector merges an editor list with the
 * graphics found in its children; the button asks it for that merged list on each state change and
 * cross-fades every entry. The grayscale variant sorts the same list into texts and other
 * graphics, then greys texts by swapping colours, other graphics through a material of their own,
 * and the button's face by sprite or material. Its sorted lists are filled by
 * GetTargetGraphicsInChildren, so that has to run again after graphics are added.
 */
#include "ui/MultiImageTargetGraphics.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/GameObject.h"
#include "ui/GameUIController.h"

namespace Vexlo {
namespace {

// Outline colours are stored as 8-bit channels.
engine::Color Quantize(engine::Color c) {
  // Rounds to the nearest of 255 steps: 0.5 becomes 127.5, then 128, and returns as 128 / 255,
  // about 0.502.
  auto q = [](float v) { return std::nearbyint(engine::Mathf::Clamp01(v) * 255.0f) / 255.0f; };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

engine::Color32 ToColor32(engine::Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::nearbyint(engine::Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

std::vector<engine::Graphic*> MultiImageTargetGraphics::GetAllTargetGraphics() const {
  std::vector<engine::Graphic*> out;
  // Skips empty refs and repeats. An editor list of A, B and children B, C give A, B, C.
  auto add = [&out](const engine::Ref<engine::Graphic>& g) {
    if (g && std::find(out.begin(), out.end(), g.Get()) == out.end()) out.push_back(g.Get());
  };
  for (auto& g : targetGraphics) add(g);
  for (auto& g : targetGraphicsOfChildren) add(g);
  return out;
}

void MultiImageTargetGraphics::GetTargetGraphicsInChildren() {
  // Cleared before the flag is tested, so switching the collection off also drops what was found
  // earlier.
  targetGraphicsOfChildren.clear();
  if (!autoGetGraphicsOfChildren) return;
  for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
    targetGraphicsOfChildren.emplace_back(g);
}

bool MultiImageButton::GetGraphics() {
  if (!lookedUp_) {
    targetGraphics = GetComponent<MultiImageTargetGraphics>();
    // Set even when nothing was found, so a component added later is not picked up. The list of
    // graphics itself is rebuilt on each call.
    lookedUp_ = true;
  }
  graphics = targetGraphics ? targetGraphics->GetAllTargetGraphics() : std::vector<engine::Graphic*>{};
  return !graphics.empty();
}

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
  if (!GetGraphics()) return;
  const engine::Color c = StateColor(colors, state);
  for (engine::Graphic* g : graphics) g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true, true);
}

void MultiImageTargetGraphicsGrayscale::GetTargetGraphicsInChildren() {
  // The base call must come first, since GetAllTargetGraphics below reads the children list it
  // fills.
  MultiImageTargetGraphics::GetTargetGraphicsInChildren();
  targetGraphicsLabel.clear();
  targetGraphicsImage.clear();
  // The next greying records each text's colours afresh, so refresh while the texts show their
  // original colours.
  Materials.clear();
  for (engine::Graphic* g : GetAllTargetGraphics()) {
    if (dynamic_cast<engine::Text*>(g)) targetGraphicsLabel.emplace_back(g);
    else targetGraphicsImage.emplace_back(g);
  }
}

engine::Graphic* MultiImageTargetGraphicsGrayscale::ButtonGraphic() {
  if (!_buttonGraphic) _buttonGraphic = GetComponent<engine::Graphic>();
  return _buttonGraphic.Get();
}

void MultiImageTargetGraphicsGrayscale::Grayscale(float grayRatio) {
  grayRatio = engine::Mathf::Clamp01(grayRatio);
  engine::Graphic* face = ButtonGraphic();
  if (IsUsingGraySprite) {
    if (auto* image = dynamic_cast<engine::Image*>(face)) {
      // Remembered once only; otherwise a second call on a greyed button would store the grey
      // sprite as the original.
      if (!originRemembered_) {
        _originSprite = image->sprite();
        originRemembered_ = true;
      }
      // Any ratio above 0 swaps the sprite, while texts change only from 0.5: at 0.2 the face is
      // grey and the texts keep their colours.
      image->SetSprite(grayRatio == 0.0f ? _originSprite : _graySprite);
    }
  } else if (face != nullptr) {
    GrayscaleImage(face, grayRatio);
  }
  // In sprite mode the face is left out here, or it would get the grey material on top of its grey
  // sprite.
  for (auto& g : targetGraphicsImage)
    if (g && !(IsUsingGraySprite && g.Get() == face)) GrayscaleImage(g.Get(), grayRatio);
  for (auto& g : targetGraphicsLabel)
    if (auto* text = dynamic_cast<engine::Text*>(g.Get())) GrayscaleText(text, grayRatio);
}

void MultiImageTargetGraphicsGrayscale::GrayscaleText(engine::Text* text, float grayRatio) {
  // Both colour pairs are taken at the first greying and reused, so repeated calls never derive
  // grey from grey.
  auto it = Materials.find(text);
  if (it == Materials.end()) {
    GrayscaleMat pair;
    pair.originTextColor = {text->color(), text->outlineColor()};
    pair.grayTextColor = {Utils::RGB2Grayscale(text->color()), Utils::RGB2Grayscale(ToColor32(text->outlineColor()), 1.0f)};
    it = Materials.emplace(text, std::move(pair)).first;
  }
  const auto& colors = grayRatio >= 0.5f ? it->second.grayTextColor : it->second.originTextColor;
  text->SetColor(colors[0]);
  text->SetOutlineColor(Quantize(colors[1]));
}

void MultiImageTargetGraphicsGrayscale::GrayscaleImage(engine::Graphic* graphic, float grayRatio) {
  std::shared_ptr<engine::Material> material = graphic->material();
  // The name suffix marks a material made here. Each graphic gets its own copy, because a shared
  // one would give all its users the same grey amount.
  if (!material || material->name.find("_grayscale") == std::string::npos) {
    std::shared_ptr<engine::Material> source = grayscaleMaterial;
    if (!source) source = GameUIController::DefaultGrayscaleMaterial();
    material = std::make_shared<engine::Material>(*source);
    material->name = material->name + "_" + graphic->gameObject()->name() + "_grayscale";
    graphic->SetMaterial(material);
  }
  material->SetFloat(KEYWORD_GRAYSCALE_INTENSITY, grayIntensity);
  material->SetFloat(KEYWORD_GRAYSCALE_AMOUNT, grayRatio);
}

}  // namespace Vexlo
