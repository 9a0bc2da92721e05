/*
 * Checks and fetches single fields of a parsed JSON object. Each reader looks the key up, tests
 * its type and either returns the value or ends in Fail, which throws, so callers need no error
 * checks between reads.
 */
#include "platform/content/LayoutField.h"

namespace bv {

using nlohmann::json;

void LayoutField::Known(const json& j, std::initializer_list<const char*> keys,
                        const std::string& ctx) const {
  if (!j.is_object()) Fail(ctx.empty() ? "battle" : ctx, "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    // A field named "comment" is accepted in any description.
    bool known = it.key() == "comment";
    for (const char* k : keys) known |= it.key() == k;
    if (!known) Fail(Name(ctx, it.key().c_str()), "unknown field");
  }
}

float LayoutField::Number(const json& j, const char* key, float fallback,
                          const std::string& ctx) const {
  auto it = j.find(key);
  if (it == j.end()) {
    // NaN stands for "no fallback" and needs isnan, since it compares unequal even to itself. A
    // field holding JSON null counts as present and fails the number test below, with or without a
    // fallback.
    if (std::isnan(fallback)) Fail(Name(ctx, key), "missing");
    return fallback;
  }
  if (!it->is_number()) Fail(Name(ctx, key), "expected a number");
  return it->get<float>();
}

std::string LayoutField::Text(const json& j, const char* key, const std::string& ctx) const {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) Fail(Name(ctx, key), "expected a text");
  return it->get<std::string>();
}

const json& LayoutField::List(const json& j, const char* key, const std::string& ctx) const {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) Fail(Name(ctx, key), "expected a list");
  // The reference points into j, so j must outlive it.
  return *it;
}

const json& LayoutField::Object(const json& j, const char* key, const std::string& ctx) const {
  auto it = j.find(key);
  if (it == j.end() || !it->is_object()) Fail(Name(ctx, key), "expected an object");
  return *it;
}

}  // namespace bv
