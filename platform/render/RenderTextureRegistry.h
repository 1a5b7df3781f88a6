#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Template.h"
#include "platform/render/RenderTexture.h"

namespace eng {

/// The render textures of the content, read from content/render_textures.json:
///   {"textures": {"MiniMap": {"width": 256, "height": 256}}}
/// A name the file does not list gets a 256 × 256 texture, with one warning per name.
class RenderTextureRegistry {
 public:
  /// Reads the texture list of a content folder (none when the file is absent); bad entries are
  /// reported and skipped.
  void Load(const std::string& contentDir);
  /// Adds or resizes a texture.
  void Define(const std::string& name, int width, int height);
  /// The texture called `name`, or null.
  const RenderTexture* Find(std::string_view name) const;
  /// The texture of a "texture:name" asset, made at the default size when it is not listed.
  const RenderTexture& Get(const AssetId& id);

 private:
  std::string file_;
  std::map<std::string, RenderTexture, std::less<>> textures_;
};

}  // namespace eng
