#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/scene.h"

namespace ostrada {

class Image;
class RectTransform;
class Text;

/// The controller of the start scene. It asks the version server, unpacks what the data folder needs while it shows the
/// progress, and hands over through the bundle manager and the UI root to the loading scene.
class UnZipVIew : public Behaviour {
 public:
  enum class State { None, URL, URL_Load, Video, Video_Load };
  enum class Decompression { None, Start, End };
  enum class EnumURLType { None, Succ, Error };

  Ref<Transform> root;  ///< Carries the screen's canvas.
  Ref<Text> text;
  Ref<RectTransform> process;  ///< The bar.
  Ref<Transform> processCar;   ///< Rides along the bar.

  /// Runs the version check, and waits for its answer.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  /// True once it has asked for the loading scene.
  bool HasHandedOver() const { return state == State::Video_Load; }

  /// `process_value` is from 0 to 1.
  void SetProcess(float process_value, std::string strMsg);

  /// Unpacks all entries, or those that the update manager has found changed, ten in a frame.
  Routine unzipFileData(Bytes zipStream, bool bAll);

 private:
  void PostHttp();
  void StartGame();

  Routine OnExtractResource();
  Routine Extract();
  Routine LoadUiRoot();
  void AdvanceHandOver();

  Ref<Image> img;
  float car_posx = 0;
  State state = State::None;
  bool get_url_succ = false;
  EnumURLType enumURLType = EnumURLType::None;
  Decompression decom_state = Decompression::None;
};

}  // namespace ostrada
