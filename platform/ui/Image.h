#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Template.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MaterialValue.h"

namespace eng {

/// How an image is cut by its fill amount; scene files write "none", "horizontal", "vertical" or
/// "radial360".
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// A sprite in a widget rectangle, optionally filled part-way (health bars, loading bars) and drawn
/// with a material whose named int and float values select the look ("_EffectAmount" 1 = locked tile).
/// Each image has its own material values, so changing one image never changes another.
class Image : public Graphic {
 public:
  AssetId sprite;
  FillMethod fillMethod = FillMethod::None;
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial360: 0 bottom, 1 right, 2 top, 3 left. Other values are taken as 0.
  int fillOrigin = 0;
  /// Radial fills grow clockwise (else counter-clockwise).
  bool fillClockwise = true;
  /// Keep the sprite's aspect ratio inside the rectangle when drawing.
  bool preserveAspect = false;
  /// The shader look ("material:tile"); empty for the plain UI look.
  AssetId material;

  /// How much of the image shows, 0..1.
  float FillAmount() const { return fillAmount_; }
  /// Sets the fill amount, clamped to 0..1.
  void SetFillAmount(float amount);
  /// `fillOrigin` when it is valid for `fillMethod`, else 0.
  int FillOriginOrDefault() const;

  /// Sets an integer value of this image's material.
  void SetInt(std::string_view name, int value);
  /// An integer value of this image's material (`fallback` when it was never set).
  int GetInt(std::string_view name, int fallback = 0) const;
  /// Sets a float value of this image's material.
  void SetFloat(std::string_view name, float value);
  /// A float value of this image's material (`fallback` when it was never set).
  float GetFloat(std::string_view name, float fallback = 0) const;
  /// Every integer material value, by name.
  const std::map<std::string, int, std::less<>>& MaterialInts() const { return ints_; }
  /// Every float material value, by name.
  const std::map<std::string, float, std::less<>>& MaterialFloats() const { return floats_; }

  void OnCreate() override;

 private:
  float fillAmount_ = 1;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
};

namespace codec {
template <>
bool Read<FillMethod>(FillMethod& out, const nlohmann::json& j, LoadContext& ctx);
template <>
Value Show<FillMethod>(FillMethod value);
}  // namespace codec

}  // namespace eng
