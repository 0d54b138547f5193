-- rows of the delivered database; operator rights are set by the build tool
INSERT INTO operator(czy, pass) VALUES ('系统管理员', 'V9ZE');
INSERT INTO baseset(softname, gs_name, gs_fr, gs_dh, gs_dz, wldwid_length, httx_alert, httx_days, BackPath, LastBackDate, main_treeview_width, HTID_Add, SFKID_Add, HtbgID_Add, HtwyID_Add, HtspID_Add, TZID_Add) VALUES ('珀澜合同管理系统', '珀澜科技有限公司', '', '', '', 4, 1, 7, '<?>', '', 185, 0, 0, 0, 0, 0, 0);

-- roots of the three category trees
INSERT INTO htfl(id, pid, htfl_name, pyjm) VALUES (1, -1, '合同分类', 'HTFL');
INSERT INTO xmgl(id, pid, xm_name, pyjm) VALUES (1, -1, '项目分类', 'XMFL');
INSERT INTO dwfl(id, pid, fl_name, pyjm) VALUES (1, -1, '往来单位分类', 'WLDWFL');

-- columns of the main contract grid in design order, all shown
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htbh', '合同编号', 1, 100, 0);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htmc', '合同名称', 1, 200, 1);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htfl', '合同分类', 1, 90, 2);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('sfklx', '收付类型', 1, 66, 3);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htje', '合同金额', 1, 70, 4);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('money_type', '货币类型', 1, 60, 5);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('jsfs', '结算方式', 1, 66, 6);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htqdrq', '签订日期', 1, 66, 7);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htzt', '合同状态', 1, 66, 8);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('ssxm', '所属项目', 1, 120, 9);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htxs', '合同形式', 1, 66, 10);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htzxfs', '执行方式', 1, 66, 11);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zrbm', '责任部门', 1, 90, 12);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zrr', '责任人', 1, 66, 13);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htbd', '合同标的', 1, 150, 14);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('start_date', '开始日期', 1, 68, 15);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('end_date', '结束日期', 1, 68, 16);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htjf', '合同甲方', 1, 150, 17);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htjf_fzr', '甲方负责人', 1, 66, 18);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htyf', '合同乙方', 1, 150, 19);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htyf_fzr', '乙方负责人', 1, 66, 20);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htzynr', '合同主要内容', 1, 150, 21);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htycqk', '合同异常情况', 1, 150, 22);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('dzhtlj', '电子合同路径', 1, 90, 23);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('swhtwz', '实物合同位置', 1, 90, 24);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htsfgd', '合同归档', 1, 60, 25);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('ywy', '业务员', 1, 70, 26);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htlrrq', '录入日期', 1, 66, 27);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('lrr', '录入人', 1, 66, 28);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('xgr', '修改人', 1, 66, 29);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('htxgrq', '修改日期', 1, 66, 30);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('bz', '备注', 1, 150, 31);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zdy1', '自定义1', 1, 80, 32);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zdy2', '自定义2', 1, 80, 33);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zdy3', '自定义3', 1, 80, 34);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zdy4', '自定义4', 1, 80, 35);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zdy5', '自定义5', 1, 80, 36);
INSERT INTO fieldshow(field, f_name, is_show, f_width, index_id) VALUES ('zdy6', '自定义6', 1, 80, 37);

-- captions of the custom contract fields
INSERT INTO zdsz(id, zd, old_name, new_name) VALUES (1, 'zdy1', '自定义1', '自定义1');
INSERT INTO zdsz(id, zd, old_name, new_name) VALUES (2, 'zdy2', '自定义2', '自定义2');
INSERT INTO zdsz(id, zd, old_name, new_name) VALUES (3, 'zdy3', '自定义3', '自定义3');
INSERT INTO zdsz(id, zd, old_name, new_name) VALUES (4, 'zdy4', '自定义4', '自定义4');
INSERT INTO zdsz(id, zd, old_name, new_name) VALUES (5, 'zdy5', '自定义5', '自定义5');
INSERT INTO zdsz(id, zd, old_name, new_name) VALUES (6, 'zdy6', '自定义6', '自定义6');
