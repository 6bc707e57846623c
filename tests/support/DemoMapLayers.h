#pragma once
// The demo's locations on map layers, for tests of the map and of queries by a drawn area: its
// points on the layer "Demo Sites", its circles on "Demo Areas", named in their rows as the map
// database keeps them. For tests that link the map module.
#include <gtest/gtest.h>

#include "map/modRuroDozUtilities.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace testsupport {

inline void PutDemoLocationsOnLayers(const ConnectionPtr& data)
{
    data->Execute("update Location set LayerName = 'Demo Sites' where LocationType = 'C'");
    data->Execute("update Location set LayerName = 'Demo Areas' where LocationType = 'R'");
    auto rows = std::make_shared<db::Recordset>();
    rows->Open("select * from Location where LayerName is not null order by LocationID", data, db::adOpenKeyset,
               db::adLockOptimistic, db::adCmdText);
    for (; !rows->IsEOF(); rows->MoveNext()) {
        bool quiet = true;
        const LocationGeometryPtr g = modRuroDozUtilities::GenerateGeometryFromLocationRecord(rows, quiet);
        ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb(NzStr(rows->Fields("LayerName").Value()),
                                                            CLng(rows->Fields("LocationID").Value()), *g,
                                                            NzStr(rows->Fields("City").Value())));
    }
}

}  // namespace testsupport
