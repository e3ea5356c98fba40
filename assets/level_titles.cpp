// The titles of Quellmire's levels, as "Starting Level" names them, indexed by level number
// (config/levels.h says which are played in order, the credits and the bonus rooms).
#include "config/levels.h"

const char* const level_titles[LEVEL_COUNT] = {
    "The Sunken Arcade",            // 0, bonus room
    "Welcome to Quellmire",
    "Lanterns on the Boardwalk",
    "The Ferryman's Lawn",
    "Cattail Crossing",
    "Mudlark Market",
    "Night of the Bog Lights",
    "Peat Moss Parkway",
    "The Heron's Watch",
    "Frogspawn Festival",
    "Sinkhole Subdivision",         // 10
    "Old Mill Sluice",
    "Under the Willow Roots",
    "Cranberry Flats",
    "The Drowned Chapel",
    "Leech Hollow",
    "Gatorback Ridge",
    "Fog over Fenwick Street",
    "The Mire Museum",
    "Bubbles in the Basement",
    "Duckweed Drive-In",            // 20
    "Stilt House Row",
    "The Sludge Works",
    "Eelgrass Estates",
    "Moonrise at Marrow Pond",
    "Quagmire Quarry",
    "Tadpole Tennis Club",
    "Wisp Lantern Way",
    "The Rotting Regatta",
    "Sawgrass Cemetery",
    "Beneath Bullfrog Bridge",      // 30
    "Rust Creek Cannery",
    "The Sulfur Springs Spa",
    "Mangrove Maze",
    "Skeeter Season",
    "Bogwater Boulevard",
    "Nest of the Marsh Hag",
    "Cypress Knees",
    "The Pumping Station",
    "Lily Pad Leap",
    "Fen Fire",                     // 40
    "Quicksand Cul-de-Sac",
    "The Swamp Gas Works",
    "Murkmouth Harbor",
    "Crawdad Carnival",
    "Shadows on the Levee",
    "The Sunken Greenhouse",
    "Heart of the Mire",
    "Quellmire's Last Light",       // 48, the last level
    "Curtain Call at the Pond",     // 49, credits
    "The Frog King's Vault",        // 50..55, bonus rooms
    "Hall of Hidden Reeds",
    "The Glowworm Grotto",
    "The Mossy Music Room",
    "Treasure under the Peat",
    "The Keeper's Attic",
};
