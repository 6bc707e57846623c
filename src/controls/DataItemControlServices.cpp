#include "controls/DataItemControlServices.h"

DataItemControlServices& DataItemControlServices::Current()
{
    static DataItemControlServices services;
    return services;
}
