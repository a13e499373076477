// The 4x4 matrix and the camera: projections, conversions between world, viewport and screen,
// rays, custom projection matrices and the main camera.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectIdentity(const Matrix4x4& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
}

// Blends the matrices element by element, giving a at t = 0 and b at t = 1; t is not clamped.
Matrix4x4 Lerp(const Matrix4x4& a, const Matrix4x4& b, float t) {
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r[i] = a[i] + t * (b[i] - a[i]);
  return r;
}

TEST(Matrix4x4Test, ConstructionsAndInverse) {
  const Quaternion q = Quaternion::Euler(30, -45, 10);
  const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, q, {2, 0.5f, 4});
  // TRS scales, then rotates, then moves.
  ExpectNear(trs.MultiplyPoint({1, 1, 1}), q * Vector3(2, 0.5f, 4) + Vector3(1, 2, 3));
  // The last row of a TRS matrix is 0, 0, 0, 1, so w stays 1 and the shorter product gives the
  // same point.
  ExpectNear(trs.MultiplyPoint3x4({1, 1, 1}), trs.MultiplyPoint({1, 1, 1}));
  // A vector is a direction: it is scaled and rotated, but the move by (1, 2, 3) leaves it alone.
  ExpectNear(trs.MultiplyVector({1, 0, 0}), q * Vector3(2, 0, 0));
  EXPECT_EQ(Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(q) * Matrix4x4::Scale({2, 0.5f, 4}), trs);

  ExpectIdentity(trs * trs.inverse());
  const Matrix4x4 persp = Matrix4x4::Perspective(60, 0.5625f, 0.3f, 200);
  ExpectIdentity(persp.inverse() * persp);
  // The product of the scales, 2 * 0.5 * 4 = 4; neither rotation nor translation changes the
  // determinant.
  EXPECT_NEAR(trs.determinant(), 4.0f, 1e-4f);
  // A scale of 0 flattens an axis and cannot be undone; the answer is then the zero matrix, not
  // infinities.
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
  EXPECT_EQ(trs.transpose().transpose(), trs);
  // The flat index is row + 4 * column, here 1 + 4 * 3 = 13.
  EXPECT_EQ(trs(1, 3), trs[13]);  // column-major storage
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeOntoTheClipCube) {
  // Camera space looks down -z: the near and far planes go to depth -1 and 1.
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 10);
  ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1});
  ExpectNear(p.MultiplyPoint({0, 0, -10}), {0, 0, 1});
  // At distance 5, a 90 degree view reaches 5 up and, at aspect 2, 10 sideways, so this point lies
  // on the corner edge. Depth is not linear in distance (about 0.78 here), so it is taken from a
  // point on the axis at the same distance.
  ExpectNear(p.MultiplyPoint({10, 5, -5}), {1, 1, p.MultiplyPoint({0, 0, -5}).z});
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 2, -1, 3, 0.5f, 20);
  ExpectNear(o.MultiplyPoint({-4, -1, -0.5f}), {-1, -1, -1});
  ExpectNear(o.MultiplyPoint({2, 3, -20}), {1, 1, 1});
}

class CameraTest : public testsupport::EngineTest {
 protected:
  // The camera is moved and tilted, so a mix-up of axes or signs cannot go unseen as it might at
  // the origin. The far plane of 200 is the one the expected matrices below are built with.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1080, 1920);
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    cam = g->AddComponent<Camera>();
    cam->transform()->SetPosition({7.5f, 30.8f, -10.3f});
    cam->transform()->SetEulerAngles({60, -20, 0});
    cam->farClipPlane = 200;
  }
  Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenAxesAndDepthFollowTheConvention) {
  Transform* t = cam->transform();
  t->SetPosition({0, 0, 0});
  t->SetRotation(Quaternion::identity());
  cam->fieldOfView = 90;
  // With a 90 degree view the half height equals the distance, so at distance 5 the view reaches 5
  // up and 5 * a = 2.8125 sideways.
  const float a = 1080.0f / 1920.0f;
  // Screen (0, 0) is bottom-left in pixels; z is the distance along forward.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {540, 960, 5});
  ExpectNear(cam->WorldToScreenPoint({5 * a, 5, 5}), {1080, 1920, 5});
  ExpectNear(cam->WorldToViewportPoint({-5 * a, -5, 5}), {0, 0, 5});
  cam->orthographic = true;
  // The orthographic size is half the height in world units. At 5 it gives the same edges as the
  // perspective view had at distance 5, but now at any depth.
  cam->orthographicSize = 5;
  ExpectNear(cam->WorldToScreenPoint({-5 * a, 5, 3}), {0, 1920, 3});
  ExpectNear(cam->ScreenToWorldPoint({1080, 0, 7}), {5 * a, -5, 7});
  EXPECT_FLOAT_EQ(cam->aspect(), a);
  EXPECT_EQ(cam->pixelWidth(), 1080);
  // The camera follows a new resolution without being told: 1600 / 1000 = 1.6.
  Screen::SetResolution(1600, 1000);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);
  EXPECT_EQ(cam->pixelHeight(), 1000);
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTripsInBothProjections) {
  const Vector3 points[] = {{7.5f, 0, 7.5f}, {0, 0, 0}, {15, 0, 15}, {3, 4, 20}, {-2, 1, 5}};
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    cam->orthographicSize = 16.5f;
    for (Vector3 p : points) {
      SCOPED_TRACE(testing::Message() << "ortho=" << ortho << " p=" << p.x << "," << p.y << "," << p.z);
      const Vector3 s = cam->WorldToScreenPoint(p);
      ExpectNear(cam->ScreenToWorldPoint(s), p);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
      // The depth is the part of the offset that runs along forward, not the straight distance to
      // the camera, so it is the same across a plane facing the camera.
      EXPECT_NEAR(s.z, Vector3::Dot(p - cam->transform()->position(), cam->transform()->forward()), 1e-3f);
    }
  }
}

TEST_F(CameraTest, RayFromTheScreenCentreRunsAlongForward) {
  const Vector3 pos = cam->transform()->position();
  const Vector3 fwd = cam->transform()->forward();
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    const Ray ray = cam->ScreenPointToRay({540, 960, 0});
    // The ray starts on the near plane rather than at the camera's position, in both projections.
    ExpectNear(ray.origin, pos + fwd * cam->nearClipPlane);
    ExpectNear(ray.direction, fwd, 1e-5f);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
  }
  // A corner ray passes through what the corner shows; orthographic rays stay parallel.
  cam->orthographic = false;
  const Ray corner = cam->ScreenPointToRay({0, 1920, 0});
  // The depth of the point is not known beforehand, so the expected z is the computed one and this
  // line tests x and y alone.
  ExpectNear(cam->WorldToScreenPoint(corner.GetPoint(25)), {0, 1920, cam->WorldToScreenPoint(corner.GetPoint(25)).z});
  cam->orthographic = true;
  ExpectNear(cam->ScreenPointToRay({1080, 0, 0}).direction, fwd, 1e-5f);
}

TEST_F(CameraTest, CustomProjectionHoldsUntilReset) {
  const Matrix4x4 perspective = cam->projectionMatrix();
  // 60 and 0.3 are the camera's own defaults, while 200 comes from SetUp.
  EXPECT_EQ(perspective, Matrix4x4::Perspective(60, cam->aspect(), 0.3f, 200));
  const float a = cam->aspect();
  // Half the height is 16.5 and half the width a * 16.5 = 9.28125, the volume an orthographic size
  // of 16.5 gives. The last line of this test relies on that match.
  const Matrix4x4 ortho = Matrix4x4::Ortho(-a * 16.5f, a * 16.5f, -16.5f, 16.5f, 0.3f, 200);
  cam->SetProjectionMatrix(ortho);
  cam->fieldOfView = 30;  // ignored while the custom matrix is set
  EXPECT_EQ(cam->projectionMatrix(), ortho);
  EXPECT_TRUE(cam->hasCustomProjection());

  // A blend halfway between the two is neither projection, yet conversions still invert.
  cam->SetProjectionMatrix(Lerp(perspective, ortho, 0.5f));
  const Vector3 p{4, 0, 9};
  ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);

  cam->ResetProjectionMatrix();
  EXPECT_FALSE(cam->hasCustomProjection());
  // The field of view of 30 set under the custom matrix was kept, and counts from the reset on.
  EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(30, a, 0.3f, 200));
  cam->orthographic = true;
  cam->orthographicSize = 16.5f;
  EXPECT_EQ(cam->projectionMatrix(), ortho);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  GameObject* other = GameObject::Create("Other");
  Camera* untagged = other->AddComponent<Camera>();
  GameObject* second = GameObject::Create("Second");
  second->SetTag("MainCamera");
  Camera* backup = second->AddComponent<Camera>();

  EXPECT_EQ(Camera::main(), cam);
  // The list holds untagged cameras too; the tag matters for main() alone.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{cam, untagged, backup}));
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), backup);
  cam->SetEnabled(true);  // back in creation order, not at the end
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{cam, untagged, backup}));
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, backup}));
  // With the first camera inactive and the backup gone, an enabled camera is still left, but it is
  // untagged, so main() is null.
  DestroyImmediate(second);
  EXPECT_EQ(Camera::main(), nullptr);
  Engine::Reset();
  EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
