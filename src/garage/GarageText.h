#pragma once
#include <charconv>
#include <string>

// Numbers the garage screens print: floats in their shortest form (3 for 3.0, 2.5, 1e-05),
// so a reload time reads the way the catalogue wrote it.
class GarageText {
 public:
  GarageText() = delete;

  static std::string Float(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
  }
};
