#include "runtime/Ref.h"

namespace rt {
namespace {
uint64_t nextId = 1;
}

Ref::Ref() : id_(nextId++) {}

}  // namespace rt
