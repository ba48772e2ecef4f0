// Something a character sets up from an entry (or a list) of its level data and its
// animation event source.
#pragma once

#include <any>

class BaseAnimation;

class IInitData {
 public:
  virtual ~IInitData() = default;
  // `input` holds the entry or list the kind expects; anything else is an error line.
  virtual void Init(const std::any& input, BaseAnimation* eventCallBack) = 0;
};
