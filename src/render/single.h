#pragma once

namespace render {

// "Narrowed to single": the solar and map arithmetic rounds its intermediate values to single
// precision at fixed points and computes everything in between in double. Every such rounding
// goes through this one function, so each is visible where it happens; mixed expressions
// between two roundings are written with double operands.
inline float Single(double value) {
    return static_cast<float>(value);
}

} // namespace render
