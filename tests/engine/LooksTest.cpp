// Look components: shared and own materials, property blocks, bounds, particle and trail
// state, animator parameters, the skeletal graphic, gradients and the render settings.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "engine/SkeletonGraphic.h"
#include "engine/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Checks look components by setting state and reading it straight back: tests build GameObjects,
// add a component, change it and compare what its getters return. Only the trail test runs frames,
// because its points depend on time; elsewhere a call must take effect at once. Gradient is a
// plain value tested without an object. Skeleton durations and render settings are static and
// shared by the whole process, so their tests call Engine::Reset and check that the values are
// gone.
class LooksTest : public testsupport::EngineTest {};

// Callers pass a bare braced list as the second argument, so the type of the first one picks
// between this overload and the Color one. The tolerance absorbs float rounding, such as that of a
// 90 degree turn.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Alpha is compared too, which the gradient cases rely on because their alpha keys sit at other
// times than the colour keys.
void ExpectNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
  EXPECT_NEAR(a.a, b.a, 1e-5f);
}

TEST_F(LooksTest, OwnMaterialIsACopyTheSharedOneNeverSees) {
  auto red = std::make_shared<Material>("Red");
  red->color = Color::red();
  red->SetFloat("_Glossiness", 0.5f);
  red->EnableKeyword("_EMISSION");
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  // The same material fills both slots, so the test can tell a copy made for one slot from a copy
  // made for every slot holding that material.
  a->SetSharedMaterials({red, red});
  b->SetSharedMaterial(red);

  // Asking for material() puts a private copy into slot 0 and returns it; from then on
  // sharedMaterial() returns that copy as well.
  MaterialPtr own = a->material();
  EXPECT_NE(own, red);
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(own->name, "Red (Instance)");
  EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
  // Color is a plain member, so this writes straight into the copy. Red must keep its alpha of 1,
  // or every other renderer holding it would fade too.
  own->color.a = 0;
  own->mainTextureOffset = {0.2f, 0};
  EXPECT_EQ(red->color, Color::red());
  EXPECT_EQ(b->sharedMaterial(), red);
  EXPECT_EQ(a->sharedMaterials()[1], red);  // only the first slot was copied
  EXPECT_EQ(a->sharedMaterial(), own);

  a->SetSharedMaterial(red);  // a shared material again, copied anew on the next ask
  EXPECT_NE(a->material(), own);
  // The plural call copies each slot, unlike material(), which copies only the first. This
  // renderer has a single slot, hence one entry.
  const auto& all = b->materials();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NE(all[0], red);
  EXPECT_FLOAT_EQ(all[0]->GetFloat("_Glossiness"), 0.5f);
  // With no material set there is nothing to copy, so callers must expect null here.
  EXPECT_EQ(GameObject::Create("c")->AddComponent<MeshRenderer>()->material(), nullptr);
}

// Copy on write for the list itself: renderers given one SharedMaterialList share its storage
// until one of them changes a slot, and that one then detaches with its own list.
TEST_F(LooksTest, ASharedListIsCopiedByTheRendererThatChangesIt) {
  auto side = std::make_shared<Material>("Side");
  auto other = std::make_shared<Material>("Other");
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  auto* c = GameObject::Create("c")->AddComponent<MeshRenderer>();
  {
    // The block ends this handle's life before the checks start. The three renderers are then the
    // only holders, which the last-holder step at the end depends on.
    const SharedMaterialList list({side, side});
    for (auto* r : {a, b, c}) r->SetSharedMaterials(list);
  }
  // Addresses are compared, not contents, since two equal copies would pass a comparison by value.
  EXPECT_EQ(&a->sharedMaterials(), &b->sharedMaterials()) << "one list, not a copy each";

  MaterialPtr own = a->material();
  EXPECT_EQ(own->name, "Side (Instance)");
  // Replaces slot 0 only; slot 1 keeps the side material, as the expected second list shows.
  b->SetSharedMaterial(other);
  const std::vector<MaterialPtr> first{own, side}, second{other, side}, untouched{side, side};
  EXPECT_EQ(a->sharedMaterials(), first);
  EXPECT_EQ(b->sharedMaterials(), second);
  EXPECT_EQ(c->sharedMaterials(), untouched);
  // The instance suffix must land on the copy's name and not on the source.
  EXPECT_EQ(side->name, "Side");

  // The last holder changes the list in place; what the others copied stays theirs.
  c->materials();
  EXPECT_EQ(a->sharedMaterials(), first);
  EXPECT_EQ(b->sharedMaterials(), second);
  EXPECT_NE(c->sharedMaterials()[0], side);
  EXPECT_NE(c->sharedMaterials()[1], side);
  EXPECT_EQ(a->material(), own) << "an own copy is made once";
}

TEST_F(LooksTest, PropertyBlockOverridesWithoutTouchingTheMaterial) {
  auto mat = std::make_shared<Material>("Body");
  auto* r = GameObject::Create("car")->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(mat);
  MaterialPropertyBlock block;
  block.SetColor("_BaseColor", Color::blue());
  block.SetVector("_MainTex_ST", {1, 1, 0.5f, 0});
  r->SetPropertyBlock(block);
  block.SetFloat("_Later", 1);  // the renderer holds its own copy

  MaterialPropertyBlock read;
  // The block passed in is filled by the call, so the values below come from the renderer and not
  // from the local block.
  r->GetPropertyBlock(read);
  EXPECT_TRUE(r->HasPropertyBlock());
  EXPECT_EQ(read.GetColor("_BaseColor"), Color::blue());
  EXPECT_EQ(read.GetVector("_MainTex_ST"), Vector4(1, 1, 0.5f, 0));
  EXPECT_FALSE(read.HasFloat("_Later"));
  EXPECT_FALSE(mat->HasColor("_BaseColor"));
  // A colour that was never set reads as clear, so HasColor is the way to tell a missing value
  // from a stored clear one.
  EXPECT_EQ(mat->GetColor("_BaseColor"), Color::clear());
  // Setting an empty block removes the override; there is no separate call for it here.
  r->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(LooksTest, BoundsFollowTheObjectsTransform) {
  GameObject* g = GameObject::Create("box");
  auto* mesh = g->AddComponent<MeshRenderer>();
  mesh->primitive = PrimitiveType::Cube;
  g->transform()->SetPosition({1, 2, 3});
  g->transform()->SetLocalScale({2, 1, 1});
  g->transform()->SetEulerAngles({0, 90, 0});
  // Turned a quarter about y, the 2-wide box is 2 deep.
  ExpectNear(mesh->bounds().center, {1, 2, 3});
  ExpectNear(mesh->bounds().size(), {1, 1, 2});
  // With no primitive chosen, the bounds come from meshBounds instead of the unit cube.
  mesh->primitive = PrimitiveType::None;
  mesh->mesh = "CarBody";
  // Centre and size in local space. The size {1, 1, 3} scales to {2, 1, 3} and the quarter turn
  // swaps x and z, giving {3, 1, 2}. The centre's 0.5 in y is added to the position, giving 2.5.
  mesh->meshBounds = Bounds({0, 0.5f, 0}, {1, 1, 3});
  ExpectNear(mesh->bounds().center, {1, 2.5f, 3});
  ExpectNear(mesh->bounds().size(), {3, 1, 2});

  auto* sprite = GameObject::Create("rink")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->bounds().size(), Vector3::zero());  // no sprite
  // A 4 by 2 sprite with its pivot at the lower left corner, so the centre lies half the size
  // away, at {2, 1}.
  sprite->sprite = {"Rink", "RinkTex", {4, 2}, {0, 0}};
  ExpectNear(sprite->bounds().center, {2, 1, 0});
  // The flip mirrors about the pivot and not about the centre, so the centre moves from x = 2 to x
  // = -2.
  sprite->flipX = true;
  ExpectNear(sprite->bounds().center, {-2, 1, 0});
  sprite->drawMode = SpriteDrawMode::Tiled;
  // In tiled mode this size replaces the sprite's own 4 by 2. The flip is still on, so the centre
  // is at x = -10 / 2 = -5 and y = 6 / 2 = 3.
  sprite->size = {10, 6};
  ExpectNear(sprite->bounds().size(), {10, 6, 0});
  ExpectNear(sprite->bounds().center, {-5, 3, 0});
}

TEST_F(LooksTest, ParticlesPlayStopAndClearWithActiveChildren) {
  GameObject* root = GameObject::Create("fx");
  auto* main = root->AddComponent<ParticleSystem>();
  auto* child = GameObject::Create("sparks", root->transform())->AddComponent<ParticleSystem>();
  GameObject* hidden = GameObject::Create("hidden", root->transform());
  auto* off = hidden->AddComponent<ParticleSystem>();
  hidden->SetActive(false);
  // Play-on-awake started each when enabled; begin from rest.
  EXPECT_TRUE(main->isPlaying());
  main->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  // Stopped by itself, so that if it were playing after main->Play(), the call must have reached
  // an inactive child.
  off->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);

  // False leaves the children out; the call without an argument below includes them, but only the
  // active ones.
  main->Play(false);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  main->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(off->isPlaying());

  main->Stop();  // particles already out stay alive until cleared
  EXPECT_FALSE(main->isPlaying());
  EXPECT_TRUE(child->IsAlive());
  // Clearing without children drops only the particles of main, and the child stays alive until
  // the full Clear.
  main->Clear(false);
  EXPECT_FALSE(main->IsAlive());
  EXPECT_TRUE(child->IsAlive());
  main->Clear();
  EXPECT_FALSE(child->IsAlive());

  hidden->SetActive(true);  // play on awake again when enabled
  EXPECT_TRUE(off->isPlaying());
}

TEST_F(LooksTest, TrailKeepsRecentPointsWhileEmitting) {
  GameObject* car = GameObject::Create("car");
  auto* trail = car->AddComponent<TrailRenderer>();
  // Points older than this many seconds are dropped. Each frame below lasts 0.1 s, so the ages can
  // be counted in frames.
  trail->time = 0.45f;
  for (int i = 0; i < 3; ++i) {
    car->transform()->SetPosition({static_cast<float>(i), 0, 0});
    Engine::Frame(0.1f);
  }
  EXPECT_EQ(trail->positionCount(), 3);
  ExpectNear(trail->GetPosition(2), {2, 0, 0});
  // Only 0.05 away from the last point, so the frame adds none.
  car->transform()->SetPosition({2.05f, 0, 0});  // closer than minVertexDistance
  Engine::Frame(0.1f);
  EXPECT_EQ(trail->positionCount(), 3);

  trail->emitting = false;
  // The jump is far enough for a new point, so an unchanged trail proves that emitting gates it.
  // After three more frames the points are about 0.6, 0.5 and 0.4 s old, and only the last is
  // within 0.45.
  car->transform()->SetPosition({5, 0, 0});
  for (int i = 0; i < 3; ++i) Engine::Frame(0.1f);  // the two oldest points age past 0.45 s
  EXPECT_EQ(trail->positionCount(), 1);
  ExpectNear(trail->GetPosition(0), {2, 0, 0});
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(LooksTest, AnimatorRecordsParametersTriggersAndStates) {
  auto* anim = GameObject::Create("grandma")->AddComponent<Animator>();
  // Parameters that were never set read as zero or false and need no declaration first.
  EXPECT_EQ(anim->GetInteger("Skin"), 0);
  EXPECT_FALSE(anim->GetBool("Run"));
  anim->SetInteger("Skin", 3);
  anim->SetFloat("Speed", 1.5f);
  anim->SetBool("Run", true);
  anim->SetTrigger("Hit");
  EXPECT_EQ(anim->GetInteger("Skin"), 3);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.5f);
  EXPECT_TRUE(anim->GetBool("Run"));
  EXPECT_TRUE(anim->IsTriggerSet("Hit"));
  EXPECT_FALSE(anim->GetBool("Hit"));  // triggers are not bools
  anim->ResetTrigger("Hit");
  EXPECT_FALSE(anim->IsTriggerSet("Hit"));

  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).name.empty());
  // Layer -1 ends up in layer 0 here, and the last argument is the normalized start time.
  anim->Play("Idle", -1, 0.25f);
  const AnimatorStateInfo base = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(base.IsName("Idle"));
  EXPECT_FLOAT_EQ(base.normalizedTime, 0.25f);
  // Layers hold their states apart, so playing on layer 1 must leave Idle on layer 0.
  anim->Play("Wave", 1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Wave"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(LooksTest, SkeletonGraphicTracksAndDurations) {
  auto* g = GameObject::Create("chest")->AddComponent<SkeletonGraphic>();
  g->skeleton = "RewardBox";
  // Durations are static and keyed by skeleton and animation name together, so any graphic with
  // that skeleton name finds them.
  SkeletonGraphic::SetAnimationDuration("RewardBox", "open", 1.25f);
  SkeletonGraphic::SetAnimationDuration("Other", "idle", 9.0f);

  TrackEntry* e = g->SetAnimation(0, "open", false);
  ASSERT_NE(e, nullptr);
  // The returned entry is the live track, so a change made through it shows up in GetCurrent.
  e->timeScale = 2;
  EXPECT_EQ(g->GetCurrent(0)->animation, "open");
  EXPECT_FLOAT_EQ(g->GetCurrent(0)->timeScale, 2);
  g->SetAnimation(0, "idle", true);  // replaces the track with a fresh entry
  EXPECT_TRUE(g->GetCurrent(0)->loop);
  EXPECT_FLOAT_EQ(g->GetCurrent(0)->timeScale, 1);
  EXPECT_FLOAT_EQ(g->AnimationDuration("open"), 1.25f);
  EXPECT_FLOAT_EQ(g->AnimationDuration("idle"), 0.0f);  // known only for another skeleton
  g->ClearTracks();
  EXPECT_EQ(g->GetCurrent(0), nullptr);

  // A negative track gives null and a logged error naming the object, so callers must check the
  // result.
  EXPECT_EQ(g->SetAnimation(-1, "open", false), nullptr);
  EXPECT_EQ(TranscriptKinds().back(), "log error SkeletonGraphic chest: negative track -1");
  Engine::Reset();
  // A new object with the same skeleton name, so the 0 shows that Reset emptied the static table.
  auto* fresh = GameObject::Create("chest")->AddComponent<SkeletonGraphic>();
  fresh->skeleton = "RewardBox";
  EXPECT_FLOAT_EQ(fresh->AnimationDuration("open"), 0.0f);
}

TEST_F(LooksTest, GradientEvaluatesColourAndAlphaKeysApart) {
  Gradient grad;
  // Keys given out of order are sorted.
  grad.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}},
               {{1.0f, 0.2f}, {0.0f, 0.6f}});
  // Colour and alpha are looked up separately. In Blend at t = 0.25 the colour is halfway from red
  // to green, while alpha is 1 - 0.05 / 0.4 = 0.875. Fixed takes the first key at or after t, so
  // 0.25 gives green with the alpha of the 0.6 key, and 0.51 already gives blue. Times outside the
  // keys use the nearest end key.
  struct Case {
    GradientMode mode;
    float t;
    Color expected;
  } cases[] = {
      {GradientMode::Blend, -1.0f, {1, 0, 0, 1}},
      {GradientMode::Blend, 0.25f, {0.5f, 0.5f, 0, 0.875f}},
      {GradientMode::Blend, 0.5f, {0, 1, 0, 0.25f}},
      {GradientMode::Blend, 0.75f, {0, 0.5f, 0.5f, 0}},
      {GradientMode::Blend, 2.0f, {0, 0, 1, 0}},
      {GradientMode::Fixed, 0.0f, {1, 0, 0, 1}},
      {GradientMode::Fixed, 0.25f, {0, 1, 0, 0}},
      {GradientMode::Fixed, 0.5f, {0, 1, 0, 0}},
      {GradientMode::Fixed, 0.51f, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " fixed=" << (c.mode == GradientMode::Fixed));
    grad.mode = c.mode;
    ExpectNear(grad.Evaluate(c.t), c.expected);
  }
  EXPECT_EQ(grad.colorKeys().front().color, Color::red());
  // A gradient without any keys set is opaque white.
  EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::white());
}

TEST_F(LooksTest, RenderSettingsAndLightsGoBackToDefaultsOnReset) {
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  EXPECT_EQ(sun->color, Color::white());
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
  RenderSettings::SetAmbientSkyColor(Color::gray());
  RenderSettings::SetShadowDistance(0.01f);
  RenderSettings::SetHdr(false);
  EXPECT_EQ(RenderSettings::ambientSkyColor(), Color::gray());
  // The sun pointer is not used past this call; the checks below read static settings only.
  Engine::Reset();
  EXPECT_EQ(RenderSettings::ambientSkyColor(), Color::white());
  EXPECT_FLOAT_EQ(RenderSettings::shadowDistance(), 50.0f);
  EXPECT_TRUE(RenderSettings::hdr());
}

}  // namespace
