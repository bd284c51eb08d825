/*
 * Answers questions about the flow tree by reading each node's parent, child and dependency lists
 * through TProcessFlowRef and comparing nodes by IDispatch pointer. Small helpers gather a node's
 * children, its own dependencies and its ancestors. RunDependencies falls back to the nearest
 * ancestor that has dependencies, and Successors joins the children with those dependencies to
 * form the edges HasRunLoop searches. DependsOn follows only the nodes' own dependency lists.
 * Every walk keeps a set of pointers it has seen.
 */
#include "flow/FlowGraph.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "flow/ProcessFlowRef.h"

namespace flow_graph {

namespace {

// The items `Item(i)` of a flow list whose length `Count()` gives, asked through the node's DISPIDs.
template <std::int32_t (TProcessFlowRef::*Count)() const, TComPtr<IDispatch> (TProcessFlowRef::*Item)(std::int32_t) const>
std::vector<TComPtr<IDispatch>> ListOf(IDispatch* node) {
  const TProcessFlowRef flow(node);
  std::vector<TComPtr<IDispatch>> result;
  // The count is read once, and the items are fetched at indexes 0 to count-1; a count of 0 or
  // below gives an empty list.
  const std::int32_t count = (flow.*Count)();
  for (std::int32_t i = 0; i < count; ++i) result.push_back((flow.*Item)(i));
  return result;
}

std::vector<TComPtr<IDispatch>> OwnDependencies(IDispatch* node) {
  return ListOf<&TProcessFlowRef::GetDependenciesCount, &TProcessFlowRef::GetDependency>(node);
}

std::vector<TComPtr<IDispatch>> Children(IDispatch* node) {
  return ListOf<&TProcessFlowRef::GetChildStageCount, &TProcessFlowRef::GetChildStage>(node);
}

// The nodes above `node`, nearest first, up to the root or up to a node seen before.
std::vector<TComPtr<IDispatch>> Ancestors(IDispatch* node) {
  std::vector<TComPtr<IDispatch>> result;
  // The start node is seeded into the set, so a parent chain that leads back to it stops there.
  std::set<IDispatch*> seen{node};
  TComPtr<IDispatch> parent = TProcessFlowRef(node).GetParentStage();
  while (parent && seen.insert(parent.Get()).second) {
    result.push_back(parent);
    parent = TProcessFlowRef(parent).GetParentStage();
  }
  return result;
}

// The dependencies a node runs first: its own, else those of the nearest node above it.
std::vector<TComPtr<IDispatch>> RunDependencies(IDispatch* node) {
  std::vector<TComPtr<IDispatch>> own = OwnDependencies(node);
  // For example, a node with no dependencies, whose parent has none and whose grandparent lists A,
  // runs A first.
  if (!own.empty()) return own;
  for (const TComPtr<IDispatch>& ancestor : Ancestors(node)) {
    own = OwnDependencies(ancestor.Get());
    if (!own.empty()) return own;
  }
  return {};
}

std::vector<TComPtr<IDispatch>> Successors(IDispatch* node) {
  std::vector<TComPtr<IDispatch>> result = Children(node);
  for (TComPtr<IDispatch>& dependency : RunDependencies(node)) result.push_back(std::move(dependency));
  return result;
}

// Depth-first search that reports a node met again while it is still on the search path.
class TLoopSearch {
 public:
  // FDone persists across calls, so a second FoundFrom on the same search skips every node the
  // first one finished. The explicit frame stack keeps a deep tree from deepening the call stack.
  bool FoundFrom(const TComPtr<IDispatch>& start) {
    if (FDone.count(start.Get()) != 0) return false;
    struct TFrame {
      TComPtr<IDispatch> Node;
      std::vector<TComPtr<IDispatch>> Next;
      std::size_t Index = 0;
    };
    std::vector<TFrame> path;
    auto enter = [&](const TComPtr<IDispatch>& node) {
      FOnPath.insert(node.Get());
      path.push_back({node, Successors(node.Get()), 0});
    };
    enter(start);
    while (!path.empty()) {
      TFrame& top = path.back();
      // Once all of a node's successors have been tried, the node leaves the path and is marked
      // finished.
      if (top.Index == top.Next.size()) {
        FOnPath.erase(top.Node.Get());
        FDone.insert(top.Node.Get());
        path.pop_back();
        continue;
      }
      const TComPtr<IDispatch> next = top.Next[top.Index++];
      // A successor that is still on the path closes a loop.
      if (FOnPath.count(next.Get()) != 0) return true;
      if (FDone.count(next.Get()) == 0) enter(next);
    }
    return false;
  }

 private:
  std::set<IDispatch*> FOnPath;
  std::set<IDispatch*> FDone;
};

}  // namespace

bool DependsOn(IDispatch* x, IDispatch* y) {
  // y is compared before the seen check, so x itself can count as one of its own dependencies when
  // a chain leads back to it.
  std::set<IDispatch*> seen{x};
  std::vector<TComPtr<IDispatch>> pending = OwnDependencies(x);
  while (!pending.empty()) {
    const TComPtr<IDispatch> next = std::move(pending.back());
    pending.pop_back();
    if (next.Get() == y) return true;
    if (!seen.insert(next.Get()).second) continue;
    for (TComPtr<IDispatch>& dependency : OwnDependencies(next.Get())) pending.push_back(std::move(dependency));
  }
  return false;
}

int CompareByDependency(IDispatch* x, IDispatch* y) {
  // If x and y depend on each other, the first test wins and the result is 1.
  if (DependsOn(x, y)) return 1;
  if (DependsOn(y, x)) return -1;
  return 0;
}

bool IsSelfOrAncestor(IDispatch* node, IDispatch* candidate) {
  if (node == candidate) return true;
  for (const TComPtr<IDispatch>& ancestor : Ancestors(node))
    if (ancestor.Get() == candidate) return true;
  return false;
}

bool HasRunLoop(IDispatch* node) {
  const std::vector<TComPtr<IDispatch>> ancestors = Ancestors(node);
  TLoopSearch search;
  // Searching from the topmost ancestor covers what the root reaches. The second search starts at
  // the node itself and skips every node the first search finished.
  if (!ancestors.empty() && search.FoundFrom(ancestors.back())) return true;
  return search.FoundFrom(TComPtr<IDispatch>(node));
}

}  // namespace flow_graph
