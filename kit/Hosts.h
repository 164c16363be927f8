// Host kinds, identified once from the product string the host reports.
#pragma once

// Kinds are small integers; the lookup table in Hosts.cpp gives the rest.
constexpr int kHostNotIdentified = -1;
constexpr int kHostUnknown = 0;
constexpr int kHostReaper = 1;

// The first table key found in the lower-cased product string gives the kind;
// kHostUnknown when none is found.
int LookUpHost(const char* productString);

// Kinds of hosts that feed a plug-in only a stereo pair of inputs.
bool HostLimitsInputsToStereo(int hostKind);

// Versions reported in decimal (major * 10000 + minor * 100 + patch) in the
// kit's coding 0xMMMMmmpp, and back.
int DecimalToVersion(int decimal);
int VersionToDecimal(int version);
