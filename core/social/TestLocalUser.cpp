/*
 * Fills in the test user; userName, declared before id, copies the text before it is moved.
 */
#include "core/social/TestLocalUser.h"

#include <utility>

namespace tarnwell::core {

TestLocalUser::TestLocalUser(std::string id)
    : userName("test user " + id), id(std::move(id)), authenticated(true), underage(false) {}

}  // namespace tarnwell::core
