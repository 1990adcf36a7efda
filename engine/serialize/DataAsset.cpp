/*
 * Tests a loaded value against its bounds and, on a breach, passes Fail a rule that spells out the
 * limit and the value found, so that a broken range surfaces as a ContentError.
 */
#include "engine/serialize/DataAsset.h"

#include <sstream>

namespace Engine {

namespace {
std::string Number(double value) {
    std::ostringstream out;
    out << value;  // 6 significant digits: "0.5", "-3", "2.14748e+09"
    return out.str();
}
}  // namespace

void AssetValidation::AtLeast(const std::string& field, double value, double min) const {
    // Negating the passing test also rejects NaN, for which value < min would be false; the other
    // two checks do the same.
    if (!(value >= min)) Fail(field, "must be at least " + Number(min) + ", found " + Number(value));
}

void AssetValidation::Above(const std::string& field, double value, double min) const {
    if (!(value > min)) Fail(field, "must be above " + Number(min) + ", found " + Number(value));
}

void AssetValidation::Within(const std::string& field, double value, double min, double max) const {
    if (!(value >= min && value <= max))
        Fail(field, "must be from " + Number(min) + " to " + Number(max) + ", found " + Number(value));
}

}  // namespace Engine
