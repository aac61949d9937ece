// The fixture of the match-screen tests serves the map's tests too (the title, the scene
// loader, the recording server, taps and look-ups).
#include "modes/ModesTestSupport.cpp"
