#pragma once

namespace Vell {

// Four floats, for the stored vectors of four components.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace Vell
