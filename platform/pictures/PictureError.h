#pragma once
#include <stdexcept>
#include <string>

// A picture that cannot be decoded. The message names the picture and what is wrong with it.
class PictureError : public std::runtime_error {
 public:
  PictureError(const std::string& picture, const std::string& fault)
      : std::runtime_error(picture + ": " + fault) {}
};
