#pragma once
#include <string>
#include <vector>

namespace bbtest {
/// RGB pixels of a PNG, top row first; empty when it cannot be read.
std::vector<unsigned char> ReadPng(const std::string& path, int& width, int& height);
}  // namespace bbtest
