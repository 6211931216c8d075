#pragma once
// The thread budget and every block-parallel loop form in one include.

#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ConcurrentWriter.h"
#include "orvel/engine/execution/ForBlock.h"
#include "orvel/engine/execution/ForBockVector.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/engine/execution/ParallelPolicy.h"
#include "orvel/engine/execution/SplitRangeIterators.h"
#include "orvel/engine/execution/TransformException.h"
