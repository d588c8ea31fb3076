#pragma once

// Where the build put what a test program needs. Each program's build
// writes these in a source of its own (xq_add_test_executable's PATHS), so
// that no other object of it depends on the folder the tree is built in and
// the compiler cache serves every clone; a program defines only the ones it
// was given.
namespace testPaths {

const char* builtResources();
const char* appFixtures();
const char* engineTool();
const char* gameBinary();
const char* faultScripts();
const char* faultScratch();
const char* giftServer();
const char* javaTestClasses();
const char* onlineFixtures();
const char* screenReferences();
const char* screensFixtures();
const char* shopsFixtures();
const char* sourceDir();
const char* uiFixtures();

}  // namespace testPaths
