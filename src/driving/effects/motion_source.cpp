/*
 * Supplies a motion blur material with the car's speed and the camera's movement between two calls
 * of Feed.
 */
#include "driving/effects/motion_source.h"

#include "platform/physics/rigidbody.h"

namespace ostrada {
namespace {

const PropertyId kBlurSize("_BlurSize");
const PropertyId kPrevious("_PreviousViewProjectionMatrix");
const PropertyId kCurrentInverse("_CurrentViewProjectionInverseMatrix");

}  // namespace

void MotionSource::UseCameraOf(const GameObject& object) {
  m_camera = object.RequireComponent<Camera>();
  m_camera->depthTextureMode = DepthTextureMode::Depth;
}

void MotionSource::FindCar() {
  // Once found, the body is kept; the search by tag runs again only while there is none.
  if (m_rigidbody) return;
  if (const Ref<GameObject> car = GameObject::FindWithTag("car")) m_rigidbody = car->GetComponent<Rigidbody>();
}

// Needs the body, so callers check IsReady first.
float MotionSource::CarSpeed() const { return glm::length(m_rigidbody->Velocity()); }

void MotionSource::Feed(Material& material, float blur_size) {
  const Matrix4x4 current = m_camera->ProjectionMatrix() * m_camera->WorldToCameraMatrix();
  material.SetFloat(kBlurSize, blur_size);
  // Hands over the matrix of the last call and stores this one for the next, so Feed belongs once
  // in a frame.
  material.SetMatrix(kPrevious, std::exchange(previousViewProjectionMatrix, current));
  material.SetMatrix(kCurrentInverse, glm::inverse(current));
}

}  // namespace ostrada
