// Questions about the links between flow nodes (parents, children, dependencies), asked
// through the nodes' DISPIDs. Every walk keeps the set of nodes it has seen, so a loop that
// the host assembled ends the walk instead of running it forever.
#pragma once

#include "host/ComPtr.h"
#include "platform/OleAuto.h"

namespace flow_graph {

// True when `x` lists `y` among its dependencies, directly or through the dependency lists of
// its dependencies (objects compared by identity).
bool DependsOn(IDispatch* x, IDispatch* y);
// The order of two flows among a category's children: 1 when `x` depends on `y`, -1 when `y`
// depends on `x`, else 0.
int CompareByDependency(IDispatch* x, IDispatch* y);
// True when `candidate` is `node` or one of the nodes above it.
bool IsSelfOrAncestor(IDispatch* node, IDispatch* candidate);
// True when a run, a state update or a date query that starts in the tree of `node` would come
// back to a node it is still working on: the walk follows each node's children and the
// dependencies it runs first (its own, or those of the nearest node above it that has some).
bool HasRunLoop(IDispatch* node);

}  // namespace flow_graph
