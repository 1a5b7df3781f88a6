/*
 * Turns JSON text into an AdNetConfig, checking each value as it is copied. Load reads the file
 * and hands the text to Parse, which takes one Reader through ReadMain, ReadSecond and
 * ReadPrivacyPolicy, joined by && so that the first false ends the walk. The Reader keeps the
 * message of that fault and Parse passes it to the caller. Absent optional fields keep the
 * defaults set in the struct, and a failed parse returns nothing rather than a partly filled
 * config.
 */
#include "platform/adnet/AdNetConfig.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/JsonFile.h"

namespace eng::adnet {
namespace {

using nlohmann::json;

// Walks the JSON tree and stops at the first fault, which it words as "<source>: <field>: <what>".
class Reader {
 public:
  // Keeps a reference, so the source string must outlive the Reader; Parse's own argument does.
  explicit Reader(const std::string& source) : source_(source) {}

  // Returns false so that a check can end with "return Fail(...)". With source "ads.json", field
  // "mainNetwork.units" and what "missing", the message is "ads.json: mainNetwork.units: missing";
  // an empty field, used for the root, drops the middle part.
  bool Fail(const std::string& field, const std::string& what) {
    error_ = source_ + ": " + (field.empty() ? "" : field + ": ") + what;
    return false;
  }
  const std::string& Error() const { return error_; }

  // Refuses keys outside `known`, so a misspelt optional field is reported instead of silently
  // leaving its default. A new field must be added to the caller's list as well as read.
  bool Object(const json& value, const std::string& field, std::initializer_list<std::string_view> known) {
    if (!value.is_object()) return Fail(field, std::string("expected an object, found ") + value.type_name());
    for (const auto& item : value.items()) {
      bool isKnown = false;
      for (std::string_view name : known) isKnown = isKnown || item.key() == name;
      if (!isKnown) {
        std::string list;
        for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
        return Fail(Join(field, item.key()), "unknown field (known: " + list + ")");
      }
    }
    return true;
  }

  // The pointer leads into `object` and lasts only as long as the parsed document; null means the
  // fault is already recorded.
  const json* Required(const json& object, const std::string& field, const char* key) {
    if (!object.contains(key)) {
      Fail(Join(field, key), "missing");
      return nullptr;
    }
    return &object.at(key);
  }

  // An absent key succeeds and leaves `out` at its default. The type is tested before the value is
  // converted, because converting a string to double would throw.
  bool Seconds(const json& object, const std::string& field, const char* key, double& out) {
    if (!object.contains(key)) return true;
    const json& value = object.at(key);
    if (!value.is_number() || value.get<double>() < 0)
      return Fail(Join(field, key), "expected a number of seconds, 0 or more, found " + JsonFile::Excerpt(value));
    out = value.get<double>();
    return true;
  }

  bool Bool(const json& object, const std::string& field, const char* key, bool& out) {
    if (!object.contains(key)) return true;
    const json& value = object.at(key);
    if (!value.is_boolean()) return Fail(Join(field, key), "expected true or false, found " + JsonFile::Excerpt(value));
    out = value.get<bool>();
    return true;
  }

  // With `required` the key must be present and its text non-empty. Without it, an absent key
  // leaves `out` alone and an empty string is accepted.
  bool Text(const json& object, const std::string& field, const char* key, std::string& out, bool required) {
    if (!object.contains(key)) return required ? Fail(Join(field, key), "missing") : true;
    const json& value = object.at(key);
    if (!value.is_string() || (required && value.get<std::string>().empty()))
      return Fail(Join(field, key), std::string(required ? "expected a non-empty string" : "expected a string") +
                                        ", found " + JsonFile::Excerpt(value));
    out = value.get<std::string>();
    return true;
  }

  // Overwrites only the fields that are given. For {"fill": false} the ad keeps the error "No
  // fill", a latency of 1 second and a length of 5.
  bool Ad(const json& value, const std::string& field, AdNetConfig::Ad& ad) {
    if (!Object(value, field, {"fill", "error", "loadLatency", "adLength", "completion", "showError"})) return false;
    if (!Bool(value, field, "fill", ad.fill) || !Text(value, field, "error", ad.error, false) ||
        !Seconds(value, field, "loadLatency", ad.loadLatency) || !Seconds(value, field, "adLength", ad.adLength) ||
        !Text(value, field, "showError", ad.showError, false))
      return false;
    if (value.contains("completion")) {
      const json& completion = value.at("completion");
      bool known = false;
      // Matches against the words from Name, so reading and printing share one spelling; a new
      // enumerator must be added to this list too. A value that is not a string equals none of
      // them and ends in the same error.
      for (auto c :
           {AdNetConfig::Completion::Completed, AdNetConfig::Completion::Skipped, AdNetConfig::Completion::Unknown}) {
        if (completion == AdNetConfig::Name(c)) {
          ad.completion = c;
          known = true;
        }
      }
      if (!known)
        return Fail(Join(field, "completion"),
                    "expected \"completed\", \"skipped\" or \"unknown\", found " + JsonFile::Excerpt(completion));
    }
    return true;
  }

  bool Ads(const json& object, const std::string& field, const char* key, std::map<std::string, AdNetConfig::Ad>& out) {
    const json* ads = Required(object, field, key);
    if (ads == nullptr) return false;
    const std::string path = Join(field, key);
    if (!ads->is_object()) return Fail(path, std::string("expected an object, found ") + ads->type_name());
    for (const auto& item : ads->items())
      if (!Ad(item.value(), path + "[" + JsonFile::Excerpt(json(item.key())) + "]", out[item.key()])) return false;
    return true;
  }

  static std::string Join(const std::string& field, std::string_view key) {
    return field.empty() ? std::string(key) : field + "." + std::string(key);
  }

 private:
  const std::string& source_;
  std::string error_;
};

// Reads the units before the test ids, because each test id is looked up in main.units; in the
// other order every lookup would fail.
bool ReadMain(Reader& r, const json& value, AdNetConfig::Main& main) {
  const std::string field = "mainNetwork";
  if (!r.Object(value, field, {"initLatency", "testIds", "units"}) ||
      !r.Seconds(value, field, "initLatency", main.initLatency) || !r.Ads(value, field, "units", main.units))
    return false;
  const json* ids = r.Required(value, field, "testIds");
  const std::string idsField = field + ".testIds";
  if (ids == nullptr || !r.Object(*ids, idsField, {"interstitial", "banner", "rewarded", "appOpen"})) return false;
  // Pairs each key with the member it fills, so one loop applies the same two checks to all
  // formats. Two formats may name the same unit.
  const std::pair<const char*, std::string*> testIds[] = {{"interstitial", &main.testIds.interstitial},
                                                          {"banner", &main.testIds.banner},
                                                          {"rewarded", &main.testIds.rewarded},
                                                          {"appOpen", &main.testIds.appOpen}};
  for (const auto& [key, out] : testIds) {
    if (!r.Text(*ids, idsField, key, *out, true)) return false;
    if (!main.units.contains(*out))
      return r.Fail(idsField + "." + key, "\"" + *out + "\" is not one of mainNetwork.units");
  }
  return true;
}

// Both game ids are required, whichever platform the program runs on.
bool ReadSecond(Reader& r, const json& value, AdNetConfig::Second& second) {
  const std::string field = "secondNetwork";
  if (!r.Object(value, field, {"initLatency", "gameIds", "testMode", "placements"}) ||
      !r.Seconds(value, field, "initLatency", second.initLatency) ||
      !r.Bool(value, field, "testMode", second.testMode) || !r.Ads(value, field, "placements", second.placements))
    return false;
  const json* ids = r.Required(value, field, "gameIds");
  const std::string idsField = field + ".gameIds";
  return ids != nullptr && r.Object(*ids, idsField, {"android", "ios"}) &&
         r.Text(*ids, idsField, "android", second.androidGameId, true) &&
         r.Text(*ids, idsField, "ios", second.iosGameId, true);
}

bool ReadPrivacyPolicy(Reader& r, const json& root, std::string& out) {
  if (!r.Text(root, "", "privacyPolicy", out, false)) return false;
  // The comparison is case-sensitive, so a scheme in capitals is refused. An empty string passes
  // below, just like an absent field.
  const bool web = out.starts_with("https://") || out.starts_with("http://");
  if (!out.empty() && (!web || !Application::IsOpenableURL(out)))
    return r.Fail("privacyPolicy", "expected an http or https address, found " + JsonFile::Excerpt(json(out)));
  return true;
}

}  // namespace

std::string AdNetConfig::DefaultPath() { return std::string(SNIPER_CONTENT_DIR) + "/ads.json"; }

const char* AdNetConfig::Name(Completion completion) {
  switch (completion) {
    case Completion::Completed:
      return "completed";
    case Completion::Skipped:
      return "skipped";
    case Completion::Unknown:
      return "unknown";
  }
  // Reached only by a value outside the enumerators. Leaving out a default case lets the compiler
  // warn when an enumerator has no case.
  return "unknown";
}

std::optional<AdNetConfig> AdNetConfig::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!JsonFile::ReadText(path, JsonFile::kMaxBytes, text, error)) return std::nullopt;
  // The path serves as the source, so a message about a field starts with the file it came from.
  return Parse(text, path, error);
}

std::optional<AdNetConfig> AdNetConfig::Parse(std::string_view text, const std::string& source, std::string& error) {
  JsonFile::Document doc = JsonFile::Parse(text, source);
  if (doc.status != JsonFile::Status::Ok) {
    error = doc.error;
    return std::nullopt;
  }
  // Refers into `doc`, which must stay alive until the last read below.
  const json& root = doc.value;
  Reader r(source);
  AdNetConfig config;
  // The order matters: the root must be an object, and Required must have found a key, before
  // root.at is called, since at throws on a missing key. It also decides which of several faults
  // is reported.
  const bool ok = r.Object(root, "", {"mainNetwork", "secondNetwork", "privacyPolicy"}) &&
                  r.Required(root, "", "mainNetwork") && ReadMain(r, root.at("mainNetwork"), config.main) &&
                  r.Required(root, "", "secondNetwork") && ReadSecond(r, root.at("secondNetwork"), config.second) &&
                  ReadPrivacyPolicy(r, root, config.privacyPolicy);
  if (!ok) {
    error = r.Error();
    return std::nullopt;
  }
  return config;
}

}  // namespace eng::adnet
