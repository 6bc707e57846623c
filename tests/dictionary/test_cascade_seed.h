#pragma once
#include "dictionary/DictionarySeams.h"

// Certifications 1 and 2 (sharing transmitter 10), test case 50 over certification 1, and the
// rows below them; certification 1 holds a C field and its antenna 20 an S field.
void SeedCertifications(const ConnectionPtr& data);
