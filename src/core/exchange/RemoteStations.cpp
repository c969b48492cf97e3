/*
 * Defines the shared table of stations, indexed from 1 to 3.
 */
#include "core/exchange/RemoteStations.h"

Array1<RemoteRegistrationType, 1, 3> RemoteSystems;
