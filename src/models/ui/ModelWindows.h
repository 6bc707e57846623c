#pragma once
// Installs the model window as the program's one model opener (ModelWindowSeam).
namespace ModelWindows {
void Install();
}
