// Walks a closed path node by node in either direction and hands out its edges, reversed
// when walking backwards so that each edge starts at the current node. Nodes are the moveto
// point, every lineto point and every Bezier end; the closepath point is none: the edge
// that ends there ends at point 0.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/segments.h"
#include "Dudoviza/geometry/walkdirection.h"
#include "platform/core/array.h"

class CClosePathWalker {
public:
    // How the path closes, as FindCloseKind tells it.
    enum { kCloseUnknown = 0, kCloseLine = 1, kCloseBezier = 2 };

    // A null path only sets the path pointer.
    CClosePathWalker(CArray<CPLPoint>* pPoints, int nStart, int bForward);
    void Init(CArray<CPLPoint>* pPoints, int nStart, int bForward);

    // Each steps one edge and returns the node it stood on before.
    int NextNode();
    int PrevNode();
    void Step();

    void GetEdgeForward(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3) const;
    // The edge that ends at the current node, reversed; the walker stays where it is.
    void GetEdgeBackward(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3);
    void GetEdge(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3);
    // The counted step of the region engine: hands out the edge at the current node in the
    // walk's direction and steps, 1; 0 with kind kEnd once the walk has come round to its start
    // node. Started at node 0 it hands out every edge of the path once.
    int NextEdge(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3);
    // The same three as CPathEdge records: TRUE with a line, Bezier or closing edge; FALSE,
    // out's kind kEnd, where a damaged path has none.
    BOOL GetEdgeForward(CPathEdge& out) const;
    BOOL GetEdgeBackward(CPathEdge& out);
    BOOL GetEdge(CPathEdge& out);
    // kCloseLine the path closes with a line, kCloseBezier with a Bezier; kCloseUnknown when
    // that cannot be told.
    void FindCloseKind();

    int GetIndex() const { return m_nIndex; }
    CArray<CPLPoint>* GetPoints() const { return m_pPoints; }
    int IsForward() const { return m_bForward; }
    void GetPoint(CFPoint* pOut) const;

    CArray<CPLPoint>* m_pPoints = nullptr;
    int m_nIndex = 0;
    int m_bForward = kWalkForward;
    int m_nStart = 0;
    // Passes through the start, counted by the region engine's walks.
    int m_nPass = 0;
    int m_nCloseKind = kCloseUnknown;
};
