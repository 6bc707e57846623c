#pragma once
// The tree's tests use the editors' data-folder fixture: a fresh copy of the demo data folder, a
// dictionary object on it, a user whose roles the test chooses and a scripted dialog service.
#include "../editors/EditorFixture.h"

using TreeDataTest = EditorTest;
