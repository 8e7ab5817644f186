// Identifiers of the resources in Pelno's executables, shared by the resource
// scripts and the code that loads them.
#pragma once

// The line tool's icon. The first icon group of a file is the one Explorer shows.
#define PELNO_ICON 1
