#pragma once
// The coordinate library of the units control: UTM and military grid references on the
// spheroids a user can pick. Angles are radians; longitudes are positive toward the WEST,
// as the callers have always passed them. Every argument but the texts is by reference.
// A status of 0 means success; any other value is a failure (the outputs then hold NaN).

namespace Corvane {

// Status codes.
enum Status { Ok = 0, BadSpheroid = 1, BadLatitude = 2, BadLongitude = 3, BadZone = 4, BadReference = 5 };

// True when the code names a spheroid this library knows; a and f receive its figure.
bool SpheroidFigure(int code, double& a, double& f);

// mode is always "N"; precision 1 = 10 m, 0 = 100 m.
void lat_lon_to_utm(const char* mode, int& spheroid, double& latitude, double& longitudeWest,
                    double& northing, double& easting, int& zone, double& convergence, double& scale,
                    int& northernHemisphere, char* zoneLetter, int& status);
void utm_to_lat_lon(const char* mode, int& spheroid, const char* bandLetter, double& easting,
                    double& northing, int& zone, double& latitude, double& longitudeWest, int& status);
// grid receives the reference, zero-ended, in a buffer of at least 14 characters.
void lat_lon_to_mil_grid(const char* mode, int& spheroid, double& latitude, double& longitudeWest,
                         int& precision, char* grid, int& status);
void mil_grid_to_lat_lon(const char* mode, int& spheroid, const char* grid, int& precision,
                         double& latitude, double& longitudeWest, int& status);

}  // namespace Corvane
