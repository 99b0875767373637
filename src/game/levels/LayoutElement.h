#pragma once

#include <string>

namespace quakemor {

// One placed element of a level layout. Layout pixels are world pixels, y downward.
struct LayoutElement {
    std::string symbol;    ///< class name of the placed symbol; decides what the element is
    std::string name;      ///< instance name, may be empty; carries parameters of some markers and bricks
    double x = 0.0;        ///< registration point, px
    double y = 0.0;
    double width = 0.0;    ///< placed size, px, scale included and rotation not
    double height = 0.0;
    double rotation = 0.0; ///< degrees, clockwise on screen
    bool visible = true;   ///< the reader that consumes an element clears it
};

} // namespace quakemor
