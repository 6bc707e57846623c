#include "allocation/ToaTables.h"
