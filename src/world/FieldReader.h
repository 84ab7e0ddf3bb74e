#pragma once
// Field-element records. A record element holds one child per field to set: the child's
// element name is the field's name (case matters) and its `value` attribute the value,
// converted to the field's type. Children apply in document order, so a later one wins;
// names that are no field of the record are ignored.
//
// Each record type gives one FieldTable. The same table reads a record from its element
// (ReadFields) and copies a record field by field by name (CopyFields), which is how body
// templates are copied.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Strings.h"

namespace world {

// The conversions of a value text are engine/Strings.h's: a text that is no decimal number
// ("", "abc", "12abc") gives 0 for every numeric type; whole numbers follow the wrap policy
// ("4.5" gives 4, 4294967297 gives 1), reals must be finite.

// One entry of a record's table. `set` is empty for a field that only copies (a shared list or
// record the art fills in); `copy` is empty for a field that is never copied.
template <class R>
struct Field {
  std::string name;
  // `value` is the text of the `value` attribute, nullptr when the element has none.
  std::function<void(R&, const char* value)> set;
  std::function<void(R& dst, const R& src)> copy;
  bool FromFile() const { return static_cast<bool>(set); }
};

// A field read by the standard conversion of its type: int32_t, uint32_t, double, bool or
// std::string. A bool becomes true whenever its element is present, whatever the value.
template <class R, class T>
Field<R> MakeField(std::string name, T R::*member) {
  Field<R> f;
  f.name = std::move(name);
  if constexpr (std::is_same_v<T, bool>) {
    f.set = [member](R& r, const char*) { r.*member = true; };
  } else if constexpr (std::is_same_v<T, int32_t>) {
    f.set = [member](R& r, const char* v) { r.*member = engine::WrapToInt32(v ? v : ""); };
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    f.set = [member](R& r, const char* v) { r.*member = engine::WrapToUint32(v ? v : ""); };
  } else if constexpr (std::is_same_v<T, double>) {
    f.set = [member](R& r, const char* v) { r.*member = engine::FiniteReal(v ? v : ""); };
  } else if constexpr (std::is_same_v<T, std::string>) {
    f.set = [member](R& r, const char* v) { r.*member = v ? v : ""; };
  } else {
    static_assert(!sizeof(T), "MakeField: use CopyOnlyField or CustomField for this type");
  }
  f.copy = [member](R& dst, const R& src) { dst.*member = src.*member; };
  return f;
}

// A field the files never set but a copy carries over (shared lists and records are shared,
// since the member is copied as it is: a shared_ptr copies the pointer).
template <class R, class T>
Field<R> CopyOnlyField(std::string name, T R::*member) {
  Field<R> f;
  f.name = std::move(name);
  f.copy = [member](R& dst, const R& src) { dst.*member = src.*member; };
  return f;
}

// A field with its own reading rule; it copies like a plain member.
template <class R, class T>
Field<R> CustomField(std::string name, T R::*member,
                     std::type_identity_t<std::function<void(R&, const char* value)>> set) {
  Field<R> f = CopyOnlyField(std::move(name), member);
  f.set = std::move(set);
  return f;
}

template <class R>
class FieldTable {
 public:
  // `skipEmptyValues`: a child whose value is empty or missing is ignored, booleans included.
  FieldTable(std::initializer_list<Field<R>> fields, bool skipEmptyValues = false)
      : fields_(fields), skipEmptyValues_(skipEmptyValues) {
    for (size_t i = 0; i < fields_.size(); ++i) index_.emplace(fields_[i].name, i);
  }

  const Field<R>* Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &fields_[it->second];
  }
  const std::vector<Field<R>>& Fields() const { return fields_; }
  bool SkipEmptyValues() const { return skipEmptyValues_; }

 private:
  // Hashed: every child of every record file is looked up here.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Field<R>> fields_;
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
  bool skipEmptyValues_;
};

// Sets one field by name from a value text (nullptr: no value attribute). False when the name
// is no field read from files, or the table skips empty values and this one is empty.
template <class R>
bool SetField(R& record, const FieldTable<R>& table, std::string_view name, const char* value) {
  const Field<R>* f = table.Find(name);
  if (!f || !f->FromFile()) return false;
  if (table.SkipEmptyValues() && (!value || !*value)) return false;
  f->set(record, value);
  return true;
}

// Applies every element child of `element` in document order. When `setNames` is given, the
// name of every field set is appended to it (repeats kept), for callers that track them.
template <class R>
void ReadFields(R& record, const pugi::xml_node& element, const FieldTable<R>& table,
                std::vector<std::string>* setNames = nullptr) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    pugi::xml_attribute value = child.attribute("value");
    if (SetField(record, table, child.name(), value ? value.value() : nullptr) && setNames)
      setNames->emplace_back(child.name());
  }
}

// Copies the named fields from `src` to `dst`; names the table does not copy are ignored,
// and a name listed twice is simply copied twice.
template <class R>
void CopyFields(R& dst, const R& src, const FieldTable<R>& table, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const Field<R>* f = table.Find(name);
    if (f && f->copy) f->copy(dst, src);
  }
}

}  // namespace world
