/*
 * Holds the program's one explicit instantiation of the class registry and the tests for JSON keys
 * that are not fields.
 */
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

template class Registry<TypeInfo>;

namespace detail {
bool IsComponentReservedKey(const std::string& key) {
    return key == "$type" || key == "$enabled";
}
bool IsAssetReservedKey(const std::string& key) {
    return key == "$type";
}
}  // namespace detail

}  // namespace Engine
