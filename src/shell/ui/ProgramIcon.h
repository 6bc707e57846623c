#pragma once
// The program's own icon: a radio mast sending waves on the banner blue of the about box. Every
// window of the program carries it.
#include <QIcon>

namespace ProgramIcon {

QIcon Icon();

}  // namespace ProgramIcon
