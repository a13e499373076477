/*
 * Builds the city chooser from code, pages its scroller, fills its list and starts the scene
 * change when a city is picked. BuildDialog creates the widgets, copies the settings in and then
 * calls Bind, which makes the list entries and hands the scroller its go action. From then on taps
 * drive it: an arrow goes through Step to SetupIconCity, while a go tap ends in ChangeCity
 * followed by Hide. The entered scene's name comes back as an event that sets flags on the
 * entries, and OnEnable later applies those flags to the buttons.
 */
#include "city/ChangeCityDialog.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityPanels.h"
#include "city/CitySaveData.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/TypeName.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "game/GameAudioController.h"
#include "live/NotifyController.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/MultiImageTargetGraphics.h"

namespace Vexlo {
namespace {

engine::Image* PlacedImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                           const std::string& sprite) {
  auto* image = engine::CreatePlacedUi(name, parent, pos, size)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  return image;
}

engine::Text* PlacedText(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, int fontSize) {
  return engine::CreatePlacedText(name, parent, pos, size, fontSize);
}

engine::Button* PlacedButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                             const std::string& sprite) {
  engine::Image* image = PlacedImage(name, parent, pos, size, sprite);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = image;
  return button;
}

// A missing button is skipped. Listeners add up rather than replace each other, so wiring the same
// button twice makes one tap run the action twice.
void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

// The object stays inactive until its references and pages are filled in, because enabling it runs
// OnEnable, which draws page 0 from them. The owner's callbacks are still unset at that point, so
// SetupIconCity tests OnSetup before calling it.
ScrollCity* BuildScroller(engine::Transform* panel) {
  engine::GameObject* root = engine::CreatePlacedUi("ScrollCity", panel, {0, 230}, {820, 460});
  root->SetActive(false);
  auto* scroller = root->AddComponent<ScrollCity>();
  scroller->_btnGoToCityIcon = PlacedButton("_btnGoToCityIcon", root->transform(), {0, 60}, {300, 300}, "");
  // The icon is the button's own image, so a page's sprite changes the very picture that is
  // tapped.
  scroller->_imgIconCity = scroller->_btnGoToCityIcon->GetComponent<engine::Image>();
  scroller->_txtNameCity = PlacedText("_txtNameCity", root->transform(), {0, 200}, {600, 70}, 48);
  scroller->_btnLeft = PlacedButton("_btnLeft", root->transform(), {-330, 60}, {110, 110}, "ArrowLeft");
  scroller->_btnRight = PlacedButton("_btnRight", root->transform(), {330, 60}, {110, 110}, "ArrowRight");
  scroller->_btnGoToCity = PlacedButton("_btnGoToCity", root->transform(), {0, -170}, {380, 120}, "DialogButton");
  scroller->_btnGoToCity->gameObject()->AddComponent<MultiImageTargetGraphicsGrayscale>();
  scroller->_txtGoToCity = PlacedText("_txtGoToCity", scroller->_btnGoToCity->transform(), {0, 0}, {360, 100}, 44);
  scroller->_listCityDatas = ChangeCityDialogSettings::Load()._listCityDatas;
  root->SetActive(true);
  return scroller;
}

engine::GameObject* BuildDialog(engine::Transform* parent) {
  engine::GameObject* root = TitledDialog::BuildTemplate<ChangeCityDialog>("ChangeCityDialog", parent, "Cities");
  auto* dialog = root->GetComponent<ChangeCityDialog>();
  engine::Transform* panel = dialog->_pnlContent->transform();
  dialog->_scrollCity = BuildScroller(panel);
  engine::GameObject* view = engine::CreatePlacedUi("_scrollRect", panel, {0, -250}, {820, 460});
  view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.15f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->viewport = engine::RectOf(view);
  engine::GameObject* content = engine::CreatePlacedUi("_transformContent", view->transform(), {0, 0}, {820, 460});
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = ChangeCityDialog::kEntrySpacing;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // The layout leaves the entries' sizes alone, so each keeps the kEntryHeight that FitContent
  // counts with.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  scroll->content = engine::RectOf(content);
  scroll->horizontal = false;
  dialog->_scrollRect = scroll;
  dialog->_transformContent = content->transform();
  dialog->_upperFade = PlacedImage("_upperFade", panel, {0, -40}, {820, 60}, "FadeTop")->gameObject();
  dialog->_bottomFade = PlacedImage("_bottomFade", panel, {0, -460}, {820, 60}, "FadeBottom")->gameObject();
  // The fades lie over the ends of the list view: their centres at -40 and -460 are 210 from its
  // centre at -250, within its half height of 230. Without raycasts they let touches through to
  // the entries and the scroll view.
  for (const auto& fade : {dialog->_upperFade, dialog->_bottomFade}) fade->GetComponent<engine::Image>()->SetRaycastTarget(false);
  dialog->_listCityInfoSO = ChangeCityDialogSettings::Load()._listCityInfoSO;
  // Bind comes last because it reads the content transform, the scroll view, the scroller and the
  // city list set above; it passes over references that are still empty.
  dialog->Bind();
  return root;
}

engine::GameObject* BuildEntry(engine::Transform* parent) {
  engine::GameObject* root =
      engine::CreatePlacedUi(CityInfo::kTemplateName, parent, {0, 0}, {780, ChangeCityDialog::kEntryHeight});
  root->AddComponent<engine::LayoutElement>();
  auto* entry = root->AddComponent<CityInfo>();
  entry->_imgCity = PlacedImage("_imgCity", root->transform(), {-290, 0}, {140, 140}, "");
  entry->_txtCityName = PlacedText("_txtCityName", root->transform(), {-20, 0}, {380, 80}, 44);
  entry->_imgNotification = PlacedImage("_imgNotification", root->transform(), {-220, 60}, {40, 40}, "RedDot");
  entry->btnGoToCity = PlacedButton("btnGoToCity", root->transform(), {270, 0}, {200, 110}, "DialogButton");
  PlacedText("Caption", entry->btnGoToCity->transform(), {0, 0}, {180, 90}, 40)->SetText("Go");
  return root;
}

}  // namespace

ChangeCityDialogSettings ChangeCityDialogSettings::Load() {
  return engine::Resources::Load<ChangeCityDialogSettings>("GameAssets/ChangeCityDialogSettings").value_or(ChangeCityDialogSettings{});
}

// ---- one entry ----

void CityInfo::Setup() {
  if (_imgNotification) _imgNotification->gameObject()->SetActive(false);
  if (_imgCity) _imgCity->SetSprite(cityData.CityIcon);
  if (_txtCityName) _txtCityName->SetText(cityData.CityName);
}

void CityInfo::RegisterTemplate() { engine::RegisterTemplate(kTemplateName, BuildEntry); }

// ---- the scroller ----

void ScrollCity::Start() {
  // A second Start would add the listeners again, and one tap on an arrow would then move two
  // pages.
  if (_wired) return;
  _wired = true;
  engine::Ref<ScrollCity> self(this);
  Wire(_btnLeft, [self] { if (self) self->OnClickBtnLeft(); });
  Wire(_btnRight, [self] { if (self) self->OnClickBtnRight(); });
  Wire(_btnGoToCity, [self] { if (self) self->OnClickBtnGoToCity(); });
  Wire(_btnGoToCityIcon, [self] {
    // The tutorial flag is read at the tap, not at wiring, so the icon follows its current state.
    // The go button has no such test.
    if (self && !DialogMainMenu::IsInTutorialCity) self->OnClickBtnGoToCity();
  });
}

void ScrollCity::OnEnable() {
  _indexCity = 0;
  SetupIconCity();
}

// Redraws everything that depends on _indexCity, so it must run after each change of the index.
// With three pages, index 0 hides left and shows right (1 < 3), and index 2 hides right (3 < 3
// fails). With no pages both arrows are hidden and the title reads "Coming Soon".
void ScrollCity::SetupIconCity() {
  if (OnSetup) OnSetup(_indexCity);
  NotifyController::CheckNoti(NotifyController::Subject::BuildCityBuy);
  const bool first = _indexCity == 0;
  const bool valid = _indexCity >= 0 && static_cast<size_t>(_indexCity) < _listCityDatas.size();
  if (valid && _imgIconCity) {
    const IconCityData& page = _listCityDatas[static_cast<size_t>(_indexCity)];
    _imgIconCity->SetSprite(first ? page._iconCity : page._iconCityLock);
    // The sprite's own size replaces the 300 by 300 given when the button was built.
    _imgIconCity->SetNativeSize();
  }
  CheckInteractableBtnCity();
  // Pages after the first show the fixed text even when their data holds a name.
  if (_txtNameCity) _txtNameCity->SetText(first && valid ? _listCityDatas.front()._cityName : "Coming Soon");
  const CitySaveData* city = CitySaveData::Ins();
  if (_txtGoToCity) _txtGoToCity->SetText(first && city != nullptr && city->CheckUnlockedAll() ? "Collect" : "Build City");
  if (_btnLeft) _btnLeft->gameObject()->SetActive(!first);
  if (_btnRight) _btnRight->gameObject()->SetActive(_indexCity + 1 < static_cast<int32_t>(_listCityDatas.size()));
}

// The index is not clamped here. It stays in range because SetupIconCity hides the arrow that
// would lead past either end, so a caller other than the arrows must check the range first.
void ScrollCity::Step(int32_t delta) {
  if (!IsEnable) return;
  GameAudioController::PlayButtonAudio();
  _indexCity += delta;
  SetupIconCity();
}

void ScrollCity::OnClickBtnLeft() { Step(-1); }
void ScrollCity::OnClickBtnRight() { Step(+1); }

void ScrollCity::OnClickBtnGoToCity() {
  GameAudioController::PlayButtonAudio();
  // The icon stays tappable on locked pages, so the index is tested here as well; such a tap makes
  // the sound and does nothing more.
  if (_indexCity == 0 && OnGoToCity) OnGoToCity();
}

void ScrollCity::CheckInteractableBtnCity() {
  const bool open = _indexCity == 0;
  if (_btnGoToCity) _btnGoToCity->SetInteractable(open);
  GreyButton(_btnGoToCity.Get(), !open);
}

// With all false just the two arrows change; with true the go button and the icon follow too.
// IsEnable and the grey look are left as they are.
void ScrollCity::SetButtons(bool on, bool all) {
  for (const auto& button : {_btnLeft, _btnRight})
    if (button) button->SetInteractable(on);
  if (!all) return;
  for (const auto& button : {_btnGoToCity, _btnGoToCityIcon})
    if (button) button->SetInteractable(on);
}

// ---- the dialog ----

void ChangeCityDialog::ChangeCity(const CityInfoSO& cityData) {
  // The flag is set before the scene change is requested, so code run by GoToCity already sees it.
  if (GameUIController* hud = GameUIController::Ins()) hud->changingScene = true;
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToCity(cityData.SceneCityName);
  Dravolin::AdsManager::ShowBanner();
}

void ChangeCityDialog::Bind() {
  for (const auto& entry : _listCityInfo)
    if (entry) engine::DestroyImmediate(entry->gameObject());
  _listCityInfo.clear();
  // Index 0 belongs to the scroller: three cities give two entries, and one city or none gives an
  // empty list.
  for (size_t i = 1; i < _listCityInfoSO.size(); ++i) AddEntry(_listCityInfoSO[i]);
  FitContent();
  engine::Ref<ChangeCityDialog> self(this);
  if (ScrollCity* scroller = _scrollCity.Get()) {
    // The city is copied into the handler, so the handler does not depend on the list later. An
    // empty list falls back to the defaults of CityInfoSO, whose scene is "BuildCity 1".
    const CityInfoSO first = _listCityInfoSO.empty() ? CityInfoSO{} : _listCityInfoSO.front();
    scroller->OnGoToCity = [self, first] {
      ChangeCity(first);
      if (self) self->Hide();
    };
  }
  if (_scrollRect) _scrollRect->onValueChanged.AddListener([self](engine::Vector2) {
    if (self) self->ShowingBGFade();
  });
  // Owned by the dialog's object: a hidden chooser still hears which city was entered.
  EventDispatch::AddEvent(gameObject(), [self](const std::any& payload) {
    // The payload must hold exactly a std::string; any other type, a string literal included,
    // yields null from the cast and is ignored.
    if (const auto* name = std::any_cast<std::string>(&payload); self && name != nullptr) self->SetCityAccessible(*name);
  }, Defines::Events::SetCityAccessible);
  // Sets the fades once now, since the listener above runs only when the scroll value changes.
  ShowingBGFade();
}

// The list grows with its entries, so it scrolls once they outgrow the view.
void ChangeCityDialog::FitContent() {
  engine::RectTransform* content = _transformContent ? engine::RectOf(_transformContent->gameObject()) : nullptr;
  engine::RectTransform* view = _scrollRect && _scrollRect->viewport ? _scrollRect->viewport.Get() : nullptr;
  if (content == nullptr || view == nullptr) return;
  const auto n = static_cast<float>(_listCityInfo.size());
  // Two entries need 2 * 160 + 16 = 336, less than the view's 460, so the content stays at 460.
  // Three need 3 * 160 + 2 * 16 = 512 and can scroll. The inner max keeps an empty list from
  // counting a gap of -16.
  const float height = n * kEntryHeight + std::max(0.0f, n - 1.0f) * kEntrySpacing;
  content->SetSizeDelta({content->sizeDelta().x, std::max(view->sizeDelta().y, height)});
}

// The city is stored before Setup, which reads it, and the object is activated last, once its
// button is wired. If the template cannot be made or carries no CityInfo, the city gets no entry
// and the others are unaffected.
void ChangeCityDialog::AddEntry(const CityInfoSO& city) {
  engine::GameObject* object = _transformContent ? engine::Instantiate(_objCityItem, _transformContent.Get()) : nullptr;
  CityInfo* entry = object ? object->GetComponent<CityInfo>() : nullptr;
  if (entry == nullptr) return;
  entry->cityData = city;
  entry->Setup();
  entry->accessible = true;
  engine::Ref<ChangeCityDialog> self(this);
  Wire(entry->btnGoToCity, [self, city] {
    ChangeCity(city);
    if (self) self->Hide();
  });
  _listCityInfo.emplace_back(entry);
  object->SetActive(true);
}

void ChangeCityDialog::OnEnable() {
  TitledDialog::OnEnable();
  for (const auto& entry : _listCityInfo)
    if (entry && entry->btnGoToCity) entry->btnGoToCity->SetInteractable(entry->accessible);
}

// Bind registered the listener under this same object, which is the key that removes it.
void ChangeCityDialog::OnDestroy() { EventDispatch::RemoveEvent(gameObject()); }

// Changes only the flags; the buttons take them over at the next OnEnable. A name that matches no
// entry, such as that of the first city, leaves every entry accessible.
void ChangeCityDialog::SetCityAccessible(const std::string& citySceneName) {
  for (const auto& entry : _listCityInfo)
    if (entry) entry->accessible = entry->cityData.SceneCityName != citySceneName;
}

// Also runs after a city was picked, not just on closing, so the HUD and camera may be absent and
// are tested.
void ChangeCityDialog::Hide() {
  TitledDialog::Hide();
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractableGenerateButton(true);
  if (CameraTouchMovement* camera = CameraTouchMovement::Ins()) camera->showingUI = false;
}

void ChangeCityDialog::ShowingBGFade() {
  if (_bottomFade) _bottomFade->SetActive(true);
  // At position 0.5 the upper fade is off, at 0.005 it is on; without a scroll view it stays off.
  if (_upperFade) _upperFade->SetActive(_scrollRect && _scrollRect->verticalNormalizedPosition() < kEndOfList);
}

void ChangeCityDialog::RegisterTemplate() {
  // Bind instantiates entries by template name while a dialog is being built, so the entry
  // template has to be registered before the first dialog is made.
  CityInfo::RegisterTemplate();
  engine::RegisterTemplate(std::string(TypeName<ChangeCityDialog>::Short()), BuildDialog);
}

}  // namespace Vexlo
