/*
 * Stores layouts and objects in two append-only vectors and hands out positions in them as
 * identities. Since nothing is removed, an index stays valid for the graph's life, while a pointer
 * from the typed views may dangle after the next Add.
 */
#include "engine/serialization/nrbf_graph.h"

namespace engine::nrbf {

std::uint32_t Graph::AddLayout(ClassLayout layout) {
    layouts_.push_back(std::move(layout));
    return static_cast<std::uint32_t>(layouts_.size() - 1);
}

ObjectRef Graph::Add(Object object) {
    objects_.push_back(std::move(object));
    return ObjectRef{static_cast<std::uint32_t>(objects_.size() - 1)};
}

ObjectRef Graph::AddString(std::string value) { return Add(StringObject{std::move(value)}); }

ObjectRef Graph::AddClass(std::uint32_t layout, std::vector<Value> members) {
    return Add(ClassObject{layout, std::move(members)});
}

ObjectRef Graph::AddArray(TypeInfo element, std::vector<Value> elements) {
    auto length = static_cast<std::int32_t>(elements.size());
    return Add(ArrayObject{std::move(element), {length}, std::move(elements)});
}

namespace {
// Gives null in three cases: the value is no reference, its index is out of range, or the object
// is of another kind.
template <class Kind>
const Kind* As(const std::vector<Object>& objects, const Value& value) {
    const auto* ref = std::get_if<ObjectRef>(&value);
    if (!ref || ref->index >= objects.size()) return nullptr;
    return std::get_if<Kind>(&objects[ref->index]);
}
}  // namespace

const StringObject* Graph::AsString(const Value& value) const { return As<StringObject>(objects_, value); }
const ClassObject* Graph::AsClass(const Value& value) const { return As<ClassObject>(objects_, value); }
const ArrayObject* Graph::AsArray(const Value& value) const { return As<ArrayObject>(objects_, value); }

const Value* Graph::FindMember(const ClassObject& object, std::string_view name) const {
    const auto& members = LayoutOf(object).members;
    // Both sizes bound the loop, so an object holding fewer values than its layout names is not
    // read past its end. With duplicate names the first wins.
    for (std::size_t i = 0; i < members.size() && i < object.members.size(); ++i) {
        if (members[i].name == name) return &object.members[i];
    }
    return nullptr;
}

}  // namespace engine::nrbf
