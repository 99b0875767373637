#pragma once

#include <memory>

#include "entities/enemies/EnemyData.h"

namespace quakemor {

// One record the layout reader makes from a layout marker.
class GenericScript {
public:
    GenericScript(int recordType, double atX, double atY, double boxWidth = 0.0, double boxHeight = 0.0,
                  double angle = 0.0, std::unique_ptr<EnemyData> data = nullptr)
        : type(recordType), x(atX), y(atY), width(boxWidth), height(boxHeight), rotation(angle),
          enemyData(std::move(data))
    {
    }

    int type;        ///< kind within its list, or the group number of a building or block box
    double x;        ///< px
    double y;
    double width;    ///< box width; half the width for a collision box
    double height;   ///< box height; half the height for a collision box
    double rotation; ///< radians (collision boxes only)
    std::unique_ptr<EnemyData> enemyData; ///< enemy markers only
};

} // namespace quakemor
