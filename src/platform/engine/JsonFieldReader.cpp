/*
 * Moves component fields between JSON and memory through the FieldVisitor interface. Reading takes
 * two passes over the same JSON: the first fills plain values and sizes the lists, the second,
 * with referencesPass_ set, resolves references once the objects they name exist. A key that is
 * absent leaves its field untouched, while the first wrong value stores an error that makes later
 * visits do nothing. The writer mirrors the reader, building a separate JSON value for each list
 * element and nested record before storing it under its name.
 */
#include "platform/engine/JsonFieldReader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace bv {

using nlohmann::json;

namespace {
// A number a float can hold; converting a larger double to float is undefined.
bool FitsFloat(const json& j) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // The limit is compared as a double, so 1e39, finite there but above the largest float, is
  // refused before any conversion.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// The whole number j holds, when it is one an int can hold.
bool WholeInt(const json& j, int& out) {
  // Unsigned values must be tested first, because is_number_integer() is true for them as well:
  // 18446744073709551615 read as int64_t would turn into -1 and pass the range check below.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(j.get<uint64_t>());
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t n = j.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (j.is_number_float()) {
    // Range first: casting a double outside int's range is undefined behaviour.
    const double d = j.get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
      return false;
    // 3.0 is accepted as 3, while 3.5 is refused rather than rounded.
    if (d != std::trunc(d)) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

// Takes an array or an object with x, y, z, w keys. Optional entries that are missing leave out[]
// as the caller set it, so callers fill in their defaults first. A failure can leave out[] partly
// written, which is why callers read into a local array and copy it only on success.
bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount) {
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FitsFloat(j[i])) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    const char* keys[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < maxCount; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end()) {
        if (i < minCount) return false;
        continue;
      }
      if (!FitsFloat(*it)) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}
}  // namespace

JsonFieldReader::JsonFieldReader(const json& j, bool referencesPass, const IdMap* ids,
                                 std::string context)
    : current_(&j), referencesPass_(referencesPass), ids_(ids), context_(std::move(context)) {}

const json* JsonFieldReader::Member(const char* name) {
  if (!error_.empty()) return nullptr;
  // List elements are visited with an empty name; they mean the element VisitList is currently on,
  // not a key.
  if (!name || !*name) return element_;
  if (!current_->is_object()) return nullptr;
  auto it = current_->find(name);
  if (it == current_->end()) return nullptr;
  // Marked before the caller looks at the pass or the type, so a reference field skipped in the
  // value pass still counts as known in CheckUnknown.
  used_[name] = true;
  return &*it;
}

void JsonFieldReader::Fail(const char* name, const std::string& what) {
  // Only the first failure is kept, since later ones may merely follow from it.
  if (!error_.empty()) return;
  error_ = context_ + (name && *name ? std::string(".") + name : std::string()) + ": " + what;
}

void JsonFieldReader::Visit(const char* name, bool& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  if (j->is_boolean())
    v = j->get<bool>();
  else if (j->is_number_integer())
    v = j->get<double>() != 0;
  else
    Fail(name, "expected true or false");
}

void JsonFieldReader::Visit(const char* name, int& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  int whole = 0;
  if (WholeInt(*j, whole))
    v = whole;
  else if (j->is_number())
    Fail(name, "expected a whole number from -2147483648 to 2147483647");
  else if (j->is_boolean())
    v = j->get<bool>() ? 1 : 0;
  else
    Fail(name, "expected a whole number");
}

void JsonFieldReader::Visit(const char* name, float& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  if (FitsFloat(*j))
    v = j->get<float>();
  else if (j->is_number())
    Fail(name, "number out of range");
  else
    Fail(name, "expected a number");
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  if (j->is_string())
    v = j->get<std::string>();
  else
    Fail(name, "expected a text");
}

void JsonFieldReader::Visit(const char* name, Vector2& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  float f[2] = {v.x, v.y};
  if (!ReadFloats(*j, f, 2, 2)) return Fail(name, "expected [x, y]");
  v = {f[0], f[1]};
}

void JsonFieldReader::Visit(const char* name, Vector3& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  // z starts at 0, not at the field's old value, so [4, 5] gives (4, 5, 0) even if z was 9.
  float f[3] = {v.x, v.y, 0};
  if (!ReadFloats(*j, f, 2, 3)) return Fail(name, "expected [x, y] or [x, y, z]");
  v = {f[0], f[1], f[2]};
}

void JsonFieldReader::Visit(const char* name, Color& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  if (j->is_string()) {
    if (!Color::FromHex(j->get<std::string>().c_str(), v))
      Fail(name, "expected a colour like \"#3a7bd5\" or \"#3a7bd5cc\"");
    return;
  }
  // Alpha defaults to 1: [1, 0, 0] becomes opaque red.
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(*j, f, 3, 4)) return Fail(name, "expected a colour [r, g, b, a] or \"#rrggbb\"");
  v = {f[0], f[1], f[2], f[3]};
}

void JsonFieldReader::Visit(const char* name, RefSlot& v) {
  const json* j = Member(name);
  if (!j || !referencesPass_) return;
  if (j->is_null()) {
    v.Assign(nullptr);
    return;
  }
  if (!j->is_string()) return Fail(name, "expected a reference \"#id\" or null");
  std::string text = j->get<std::string>();
  if (text.size() > 1 && text[0] == '$') {
    // A reference out of a copied tree: slot index and generation.
    char* end = nullptr;
    // "$12:3" means slot 12, generation 3; without a colon the generation is 0. In this form a
    // target that is gone, or has no match for the field's type, clears the field instead of
    // raising an error.
    unsigned long index = std::strtoul(text.c_str() + 1, &end, 10);
    unsigned long gen = (end && *end == ':') ? std::strtoul(end + 1, nullptr, 10) : 0;
    Object* target =
        Object::Resolve(ObjectId{static_cast<uint32_t>(index), static_cast<uint32_t>(gen)});
    if (!target) {
      v.Assign(nullptr);
      return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      if (!v.AssignFromGameObject(go)) v.Assign(nullptr);
    } else if (!v.Assign(target)) {
      v.Assign(nullptr);
    }
    return;
  }
  if (text.size() < 2 || text[0] != '#')
    return Fail(name, "expected a reference \"#id\", got \"" + text + "\"");
  std::string id = text.substr(1);
  int componentIndex = -1;
  // Only an all-digit suffix picks a component: "#door.2" is component 2 of "door", while
  // "#door.left" is looked up whole as the id "door.left".
  size_t dot = id.rfind('.');
  if (dot != std::string::npos && dot + 1 < id.size() &&
      id.find_first_not_of("0123456789", dot + 1) == std::string::npos) {
    componentIndex = std::atoi(id.c_str() + dot + 1);
    id = id.substr(0, dot);
  }
  auto it = ids_ ? ids_->find(id) : IdMap::const_iterator{};
  if (!ids_ || it == ids_->end())
    return Fail(name, "no object with id \"" + id + "\" in this file");
  GameObject* go = it->second;
  if (componentIndex >= 0) {
    // The index follows attach order, so on an object made by CreateForLoad component 0 is the
    // transform.
    if (componentIndex >= static_cast<int>(go->components().size()))
      return Fail(name, "object \"" + id + "\" has no component " + std::to_string(componentIndex));
    if (!v.Assign(go->components()[componentIndex].get()))
      return Fail(name, "component " + std::to_string(componentIndex) + " of \"" + id +
                            "\" has the wrong type for this field");
    return;
  }
  // With no index the field's type decides: the object itself, its transform, or its first
  // component of that type.
  if (!v.AssignFromGameObject(go))
    Fail(name, "object \"" + id + "\" has no component of the type this field needs");
}

void JsonFieldReader::Visit(const char* name, Prefab& v) {
  const json* j = Member(name);
  if (!j || referencesPass_) return;
  if (j->is_null())
    v.SetName("");
  else if (j->is_string())
    v.SetName(j->get<std::string>());
  else
    Fail(name, "expected a template name");
}

void JsonFieldReader::VisitList(const char* name, ListAccess& list) {
  const json* j = Member(name);
  if (!j) return;
  if (!j->is_array()) return Fail(name, "expected a list");
  // Resized in the value pass only; doing it again could disturb elements already filled. The
  // reference pass walks the list just when its size still matches the JSON.
  if (!referencesPass_) list.Resize(j->size());
  if (list.Size() != j->size()) return;
  // Saved because an element may itself hold a list, whose visit would otherwise leave element_
  // and the error path pointing at the inner one.
  const json* savedElement = element_;
  std::string savedContext = context_;
  for (size_t i = 0; i < j->size() && error_.empty(); ++i) {
    element_ = &(*j)[i];
    context_ = savedContext + "." + name + "[" + std::to_string(i) + "]";
    list.VisitElement(i, *this);
  }
  element_ = savedElement;
  if (error_.empty()) context_ = savedContext;
}

void JsonFieldReader::VisitRecord(const char* name,
                                  const std::function<void(FieldVisitor&)>& fields) {
  const json* j = Member(name);
  if (!j) return;
  if (!j->is_object()) return Fail(name, "expected an object");
  std::string ctx = context_ + (name && *name ? std::string(".") + name : std::string());
  // A record gets its own reader so that its used keys are tracked apart from its parent's. The
  // path is carried along, giving errors such as "door.items[2].count: expected a whole number".
  JsonFieldReader nested(*j, referencesPass_, ids_, ctx);
  fields(nested);
  if (!referencesPass_ && nested.error().empty()) nested.CheckUnknown(nullptr, 0);
  if (!nested.error().empty() && error_.empty()) error_ = nested.error();
}

// Call after the fields have been visited, since used_ is filled by those visits. Keys the caller
// handles itself go in skipKeys; the first other key left over becomes the error, which catches
// misspelt names that would otherwise be ignored silently.
void JsonFieldReader::CheckUnknown(const char* skipKeys[], size_t skipCount) {
  if (!error_.empty() || !current_->is_object()) return;
  for (auto it = current_->begin(); it != current_->end(); ++it) {
    if (used_.count(it.key())) continue;
    bool skip = false;
    for (size_t i = 0; i < skipCount; ++i)
      if (it.key() == skipKeys[i]) skip = true;
    if (!skip) {
      error_ = context_ + "." + it.key() + ": unknown field";
      return;
    }
  }
}

void JsonFieldWriter::Put(const char* name, json value) {
  // An empty name replaces the whole output value, which is how a list element writes itself.
  if (!name || !*name) {
    *out_ = std::move(value);
  } else {
    (*out_)[name] = std::move(value);
  }
}

void JsonFieldWriter::Visit(const char* name, Prefab& v) {
  // An empty name is saved as null, which the reader turns back into an empty name.
  Put(name, v.empty() ? json(nullptr) : json(v.name()));
}

void JsonFieldWriter::VisitList(const char* name, ListAccess& list) {
  json arr = json::array();
  for (size_t i = 0; i < list.Size(); ++i) {
    json element;
    JsonFieldWriter w(element, namer_);
    list.VisitElement(i, w);
    arr.push_back(std::move(element));
  }
  Put(name, std::move(arr));
}

void JsonFieldWriter::VisitRecord(const char* name,
                                  const std::function<void(FieldVisitor&)>& fields) {
  // Starts as an object so that a record without fields is saved as {} and not null, which
  // VisitRecord would refuse on reading.
  json obj = json::object();
  JsonFieldWriter w(obj, namer_);
  fields(w);
  Put(name, std::move(obj));
}

}  // namespace bv
