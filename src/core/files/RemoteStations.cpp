#include "core/files/RemoteStations.h"

Array1<RemoteRegistrationType, 1, 3> RemoteSystems;
