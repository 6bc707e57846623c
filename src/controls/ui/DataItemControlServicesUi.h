#pragma once
// The controls' services, with the platform's defaults for whatever the shell has not installed.
#include "controls/DataItemControlServices.h"

IAttachmentLauncher& AttachmentLauncher();
void DataItemBeep();
