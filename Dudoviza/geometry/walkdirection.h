// The two directions of the walks round a closed path: the closed-path walker's, the region
// engine's position walk and a closed path's own walk direction take one of these.
#pragma once

constexpr int kWalkBackward = 0;
constexpr int kWalkForward = 1;
