/*
 * Constructs a bare processor and pins its number of parameters.
 */
#include <gtest/gtest.h>
#include "core/PluginProcessor.h"

TEST (Processor, ListsThirtyThreeParameters)
{
    QN_Plugin_Template p;
    EXPECT_EQ (p.getParameters().size(), 33);
}
