#pragma once
// The header, list-view and tree-view window classes, registered under the
// names dialog templates use ("SysHeader32", "SysListView32",
// "SysTreeView32").
void RegisterListTreeClasses();
